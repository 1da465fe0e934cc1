#include "playback/loader/OfflinePlaybackFactory.h"

static QString &base()
{
    static QString folder;
    return folder;
}

QString OfflinePlaybackFactory::baseFile()
{
    return base();
}

void OfflinePlaybackFactory::setBaseFile(const QString &folder)
{
    base() = folder;
}
