#include "playback/loader/OfflinePlaybackEventLoader.h"

#include "core/util/pathresolve/IPathResolve.h"
#include "core/util/pathresolve/PathResolverFactory.h"
#include "playback/loader/OfflinePlaybackFactory.h"

void OfflinePlaybackEventLoader::start()
{
    const QString path =
        PathResolverFactory::getPathResolve()->resolvePath(PathResolverFactory::EVENTS, eventFileName());
    QByteArray bytes;
    QString why;
    if (!OfflinePlaybackFactory::readPackageFile(path, &bytes, &why)) {
        failed(why);
        return;
    }
    loaded(bytes);
}
