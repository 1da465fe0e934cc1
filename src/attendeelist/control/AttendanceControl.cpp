#include "attendeelist/control/AttendanceControl.h"

#include "attendeelist/command/UserStatusChangeCommand.h"
#include "attendeelist/events/UserStatusChangeEvent.h"

AttendanceControl::AttendanceControl(QObject *parent) : FrontController(parent)
{
    addCommand<UserStatusChangeCommand>(UserStatusChangeEvent::USER_STATUS_CHANGE);
}
