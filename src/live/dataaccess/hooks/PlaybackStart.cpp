#include "live/dataaccess/hooks/PlaybackStart.h"

#include "core/util/HookSlot.h"

static std::function<void()> &installed()
{
    static HookSlot<std::function<void()>> f;
    return f.value();
}

void PlaybackStart::install(std::function<void()> startOnline)
{
    installed() = std::move(startOnline);
}

bool PlaybackStart::startOnline()
{
    if (!installed())
        return false;
    installed()();
    return true;
}
