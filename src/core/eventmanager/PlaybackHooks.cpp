#include "core/eventmanager/IPlaybackLoaderFactory.h"

namespace {
std::function<IPlaybackLoaderFactory *()> &factoryLookup()
{
    static std::function<IPlaybackLoaderFactory *()> f;
    return f;
}
std::function<double()> &clockLookup()
{
    static std::function<double()> f;
    return f;
}
} // namespace

void PlaybackHooks::install(std::function<IPlaybackLoaderFactory *()> loaderFactory, std::function<double()> elapsedTime)
{
    factoryLookup() = std::move(loaderFactory);
    clockLookup() = std::move(elapsedTime);
}

void PlaybackHooks::uninstall()
{
    factoryLookup() = {};
    clockLookup() = {};
}

IPlaybackLoaderFactory *PlaybackHooks::loaderFactory()
{
    return factoryLookup() ? factoryLookup()() : nullptr;
}

double PlaybackHooks::elapsedTime()
{
    return clockLookup() ? clockLookup()() : 0;
}
