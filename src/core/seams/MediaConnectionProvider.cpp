#include "core/seams/IMediaConnection.h"
#include "core/seams/MediaConnectionProvider.h"

static std::function<IMediaConnection *()> &lookupFunction()
{
    static std::function<IMediaConnection *()> lookup;
    return lookup;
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
