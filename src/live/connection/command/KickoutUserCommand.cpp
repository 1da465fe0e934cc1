#include "live/connection/command/KickoutUserCommand.h"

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

void KickoutUserCommand::execute(Event &event)
{
    const auto *e = event.as<KickoutUserEvent>();
    INetConnection *connection = ConnectionModel::getInstance()->delegate()->connection();
    if (e && connection)
        connection->call(QStringLiteral("kickOutUser"), {e->username});
}
