#include "playback/loader/OnlinePlaybackFactory.h"

static QString &base()
{
    static QString url;
    return url;
}

QString OnlinePlaybackFactory::baseURL()
{
    return base();
}

void OnlinePlaybackFactory::setBaseURL(const QString &url)
{
    base() = url;
}
