#include "playback/loader/OnlinePlaybackEventLoader.h"

#include "core/util/pathresolve/IPathResolve.h"
#include "core/util/pathresolve/PathResolverFactory.h"
#include "playback/loader/OnlinePlaybackFactory.h"

#include <QNetworkReply>

OnlinePlaybackEventLoader::~OnlinePlaybackEventLoader()
{
    if (m_reply)
        m_reply->abort();
}

void OnlinePlaybackEventLoader::start()
{
    const QString address =
        PathResolverFactory::getPathResolve()->resolvePath(PathResolverFactory::EVENTS, eventFileName());
    m_reply = OnlinePlaybackFactory::fetch(address, this, [this](bool ok, const QByteArray &body, const QString &why) {
        if (ok)
            loaded(body);
        else
            failed(why);
    });
}
