#include "live/connection/command/ConnectCommand.h"

#include "core/model/GlobalModel.h"
#include "live/LiveLogging.h"
#include "live/connection/events/ConnectionStatusEvent.h"
#include "live/connection/events/GrantUserEvent.h"
#include "live/connection/events/KickoutUserEvent.h"
#include "live/connection/events/ReconnectEvent.h"
#include "live/connection/lang/IConnectionLanguage.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionProtocol.h"
#include "live/connection/model/ConnectionStatus.h"
#include "live/connection/model/GrantTargets.h"
#include "live/connection/model/MediaConnectionDelegate.h"
#include "live/connection/model/MediaHostLookup.h"
#include "live/connection/net/INetConnection.h"

/// The application key of the media-server application in the configuration.
static const QString kApplicationKey = QStringLiteral("Tamvo");

/// Looks up the media host, then hands the address to connect to.
void ConnectCommand::lookUpAndConnect(std::function<void(MediaConnectionDelegate *, const QString &uri)> connect)
{
    GlobalModel *global = GlobalModel::getInstance();
    const QString webHost = global->host();
    const QString sessionName = global->session() ? global->session()->getName() : QString();
    MediaHostLookup::lookup(webHost, sessionName, [connect = std::move(connect)](const QString &host) {
        ConnectionModel *model = ConnectionModel::getInstance();
        model->setMediaServer(host);
        const Configuration *configuration = GlobalModel::getInstance()->configuration();
        const QString uri =
            configuration ? configuration->red5URI(model->mediaProtocol(), kApplicationKey, host) : QString();
        if (uri.isEmpty()) {
            qCWarning(lcConnection) << "no media-server application in the configuration";
            model->setConnectionStatus(ConnectionStatus::UNABLE_TO_CONNECT);
            return;
        }
        connect(model->delegate(), uri);
    });
}

void ConnectCommand::execute(Event &)
{
    lookUpAndConnect([](MediaConnectionDelegate *delegate, const QString &uri) {
        ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::NET_CONNECTING);
        delegate->connect(uri);
    });
}
