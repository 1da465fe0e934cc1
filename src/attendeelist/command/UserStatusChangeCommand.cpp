#include "attendeelist/command/UserStatusChangeCommand.h"

#include "attendeelist/AttendanceLogging.h"
#include "attendeelist/eventmanager/AttendanceSharedPropertyManager.h"
#include "attendeelist/events/UserStatusChangeEvent.h"
#include "attendeelist/model/AttendanceModel.h"
#include "core/model/GlobalModel.h"
#include "core/vo/User.h"

void UserStatusChangeCommand::execute(Event &event)
{
    const auto *e = event.as<UserStatusChangeEvent>();
    if (!e)
        return;
    const User *own = GlobalModel::getInstance()->currentUser();
    // A client writes its own user's status slot only; the server refuses anyone else's.
    if (!own || own->username().isEmpty() || !e->user || e->user->username() != own->username()) {
        qCWarning(lcAttendance) << "status change refused: not the current user's own status";
        return;
    }
    if (AttendanceSharedPropertyManager *writer = AttendanceModel::getInstance()->mSharedPropertyManager())
        writer->changeUserStatus(own->username(), e->status);
}
