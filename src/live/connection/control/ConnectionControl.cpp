#include "live/connection/control/ConnectionControl.h"

#include "live/connection/command/ConnectCommand.h"
#include "live/connection/command/ConnectionStatusCommand.h"
#include "live/connection/command/DisconnectCommand.h"
#include "live/connection/command/GrantUserCommand.h"
#include "live/connection/command/KickoutUserCommand.h"
#include "live/connection/command/ReconnectCommand.h"
#include "live/connection/events/ConnectEvent.h"
#include "live/connection/events/ConnectionStatusEvent.h"
#include "live/connection/events/DisconnectEvent.h"
#include "live/connection/events/GrantUserEvent.h"
#include "live/connection/events/KickoutUserEvent.h"
#include "live/connection/events/ReconnectEvent.h"

ConnectionControl::ConnectionControl(QObject *parent) : FrontController(parent)
{
    addCommand<ConnectCommand>(ConnectEvent::CONNECT);
    addCommand<ConnectionStatusCommand>(ConnectionStatusEvent::CONNECTION_STATUS);
    addCommand<DisconnectCommand>(DisconnectEvent::DISCONNECT);
    addCommand<KickoutUserCommand>(KickoutUserEvent::KICKOUT_USER);
    addCommand<ReconnectCommand>(ReconnectEvent::RECONNECT);
    addCommand<GrantUserCommand>(GrantUserEvent::GRANT_USER);
}
