#include "playback/loader/OnlinePlaybackFactory.h"

#include "core/framework/HttpService.h"
#include "core/model/GlobalModel.h"
#include "core/util/HookSlot.h"
#include "core/util/pathresolve/IPathResolve.h"
#include "core/util/pathresolve/PathResolverFactory.h"
#include "core/vo/Configuration.h"
#include "live/connection/model/ConnectionModel.h"
#include "playback/PlaybackLogging.h"
#include "playback/events/PlaybackSourceEvent.h"
#include "playback/loader/ModuleLoaderRegistry.h"
#include "playback/loader/OnlinePlaybackEventLoader.h"
#include "playback/loader/SessionInfo.h"
#include "playback/model/PlaybackModel.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

static QString &base()
{
    static HookSlot<QString> url;
    return url.value();
}

static bool &baseSet()
{
    static HookSlot<bool> set(false);
    return set.value();
}

OnlinePlaybackFactory::OnlinePlaybackFactory(QObject *parent) : IPlaybackLoaderFactory(parent) {}

QString OnlinePlaybackFactory::baseURL()
{
    if (!baseSet()) {
        const Configuration *configuration = GlobalModel::getInstance()->configuration();
        if (!configuration)
            return QString();
        GlobalModel *global = GlobalModel::getInstance();
        base() = configuration->repo().toMap().value(QStringLiteral("path")).toString();
        // A path on the web server that served the configuration, as the live addresses are.
        if (QUrl(base()).scheme().isEmpty())
            base() = global->protocol() + QStringLiteral("//") + global->host() + base();
        while (base().endsWith(QLatin1Char('/')))
            base().chop(1);
        baseSet() = true;
    }
    return base();
}

void OnlinePlaybackFactory::setBaseURL(const QString &url)
{
    base() = url;
    baseSet() = !url.isEmpty();
}

QNetworkReply *OnlinePlaybackFactory::fetch(const QString &address, QObject *context,
                                            std::function<void(bool, const QByteArray &, const QString &)> done)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (address.isEmpty() || !url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Answer on a later turn, as a real fetch would.
        QMetaObject::invokeMethod(
            context, [done] { done(false, {}, QStringLiteral("not a web address")); }, Qt::QueuedConnection);
        return nullptr;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply *reply = HttpService::network()->get(request);
    auto finished = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, context,
                     [reply, finished, done](qint64 received, qint64 total) {
                         if (*finished)
                             return;
                         if (received > kMaxFileBytes || total > kMaxFileBytes) {
                             *finished = true;
                             reply->abort();
                             done(false, {}, QStringLiteral("the file is too large"));
                         }
                     });
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, finished, done] {
        reply->deleteLater();
        if (*finished)
            return;
        *finished = true;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
            done(false, {}, reply->errorString());
            return;
        }
        done(true, reply->readAll(), {});
    });
    // A reply whose context goes first is dropped with it.
    QObject::connect(context, &QObject::destroyed, reply, [reply, finished] {
        *finished = true;
        reply->abort();
    });
    return reply;
}

void OnlinePlaybackFactory::createModuleLoader(BaseModule *module, const QString &name, IEventLoader *loader)
{
    // The old loader goes first: its hold has the same name as the new one's.
    ModuleLoaderRegistry *registry = ModuleLoaderRegistry::getInstance();
    registry->drop(module, name);
    auto *l = new OnlinePlaybackEventLoader(module, name, loader);
    registry->adopt(l);
    l->start();
}

void OnlinePlaybackFactory::dropModuleLoader(BaseModule *module, const QString &name)
{
    if (ModuleLoaderRegistry *registry = ModuleLoaderRegistry::existingInstance())
        registry->drop(module, name);
}

void OnlinePlaybackFactory::fault(const QString &why)
{
    qCWarning(lcPlaybackLoad).noquote() << "the recorded session could not be loaded:" << why;
    PlaybackSourceEvent event(PlaybackSourceEvent::FAULT, why);
    dispatchEvent(event);
}

void OnlinePlaybackFactory::loadSessionInfo()
{
    if (m_infoReply)
        m_infoReply->abort();
    const QString address = PathResolverFactory::getPathResolve()->resolvePath(PathResolverFactory::ROOT,
                                                                               QStringLiteral("session_info.events"));
    m_infoReply = fetch(address, this, [this](bool ok, const QByteArray &body, const QString &why) {
        if (!ok) {
            fault(QStringLiteral("session info: ") + why);
            return;
        }
        SessionInfo info;
        QString parseWhy;
        if (!SessionInfo::parse(body, &info, &parseWhy)) {
            fault(parseWhy);
            return;
        }
        PlaybackModel::getInstance()->setTotalTime(info.totalTime);
        ConnectionModel::getInstance()->setNetConnected(true);
        PlaybackSourceEvent event(PlaybackSourceEvent::COMPLETE);
        dispatchEvent(event);
    });
}
