#include "core/seams/MediaConnectionProvider.h"
#include "core/seams/IMediaConnection.h"
#include "core/util/HookSlot.h"

static std::function<IMediaConnection *()> &lookupFunction()
{
    static HookSlot<std::function<IMediaConnection *()>> lookup;
    return lookup.value();
}

void MediaConnectionProvider::install(std::function<IMediaConnection *()> lookup)
{
    lookupFunction() = std::move(lookup);
}

IMediaConnection *MediaConnectionProvider::current()
{
    const auto &lookup = lookupFunction();
    return lookup ? lookup() : nullptr;
}
