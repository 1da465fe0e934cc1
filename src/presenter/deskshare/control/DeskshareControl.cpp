#include "presenter/deskshare/control/DeskshareControl.h"

#include "presenter/deskshare/command/SetupDeskshareCommand.h"
#include "presenter/deskshare/command/StopDeskshareCommand.h"
#include "presenter/deskshare/event/SetupDeskshareEvent.h"
#include "presenter/deskshare/event/StopDeskshareEvent.h"

DeskshareControl::DeskshareControl(QObject *parent) : FrontController(parent)
{
    addCommand<SetupDeskshareCommand>(SetupDeskshareEvent::VIEW_DESK_SHARE);
    addCommand<StopDeskshareCommand>(StopDeskshareEvent::STOP_DESKSHARE);
}
