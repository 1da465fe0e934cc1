#include "core/seams/PlaybackHooks.h"
#include "core/seams/IPlaybackLoaderFactory.h"
#include "core/util/HookSlot.h"

static PlaybackHooks::Functions &hooks()
{
    static HookSlot<PlaybackHooks::Functions> f;
    return f.value();
}

void PlaybackHooks::install(Functions functions)
{
    hooks() = std::move(functions);
}

void PlaybackHooks::uninstall()
{
    hooks() = {};
}

IPlaybackLoaderFactory *PlaybackHooks::loaderFactory()
{
    return hooks().loaderFactory ? hooks().loaderFactory() : nullptr;
}

double PlaybackHooks::elapsedTime()
{
    return hooks().elapsedTime ? hooks().elapsedTime() : 0;
}

QString PlaybackHooks::mode()
{
    return hooks().mode ? hooks().mode() : QString();
}

QString PlaybackHooks::onlineBaseURL()
{
    return hooks().onlineBaseURL ? hooks().onlineBaseURL() : QString();
}

QString PlaybackHooks::offlineBaseFile()
{
    return hooks().offlineBaseFile ? hooks().offlineBaseFile() : QString();
}
