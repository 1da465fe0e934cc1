#include "live/connection/command/ConnectionStatusCommand.h"

#include "core/model/GlobalModel.h"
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

#include <QLoggingCategory>

void ConnectionStatusCommand::execute(Event &event)
{
    const auto *e = event.as<ConnectionStatusEvent>();
    if (!e)
        return;
    ConnectionModel *model = ConnectionModel::getInstance();
    switch (e->status) {
    case ConnectionStatusEvent::CONNECT_SUCCESS:
        model->setNetConnected(true);
        model->setAttemptNo(1);
        if (model->mediaProtocol() != ConnectionProtocol::RTMPT)
            model->setBwInfo(model->mediaProtocol() + QStringLiteral(" : ") + model->mLang()->PROTOCOL() +
                             QStringLiteral("\n") + model->mediaServer());
        break;
    case ConnectionStatusEvent::CONNECT_FAILED:
        model->setNetConnected(false);
        model->setConnectionStatus(ConnectionStatus::FAILED_CONNECTION);
        if (!model->retry())
            break;
        model->setConnectionStatus(ConnectionStatus::NET_CONNECTING);
        model->setAttemptNo(model->attemptNo() + 1);
        if (model->attemptNo() <= 2) {
            model->setMediaProtocol(GlobalModel::getInstance()->protocol() == QLatin1String("https:")
                                        ? ConnectionProtocol::RTMPS
                                        : ConnectionProtocol::RTMPT);
            ReconnectEvent().dispatch();
        } else {
            model->setConnectionStatus(ConnectionStatus::UNABLE_TO_CONNECT);
        }
        break;
    case ConnectionStatusEvent::CONNECT_CLOSED:
        model->setNetConnected(false);
        // While retrying is allowed the close is what the status says, after a refusal too; a code
        // that the server's notice set (which ends the retrying) stays.
        if (model->retry())
            model->setConnectionStatus(ConnectionStatus::CLOSED_CONNECTION);
        break;
    case ConnectionStatusEvent::CONNECT_REJECTED:
        model->setConnectionStatus(ConnectionStatus::REJECTED_CONNECTION);
        model->setNetConnected(false);
        break;
    default:
        break;
    }
}
