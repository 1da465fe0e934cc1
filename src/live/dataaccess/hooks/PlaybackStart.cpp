#include "live/dataaccess/hooks/PlaybackStart.h"

static std::function<void()> &installed()
{
    static std::function<void()> f;
    return f;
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
