/*
 * Lets media code reach the attendee list through installed functions instead of depending on it.
 * Until install() is called, and again after uninstall(), lookups fall back to the current user
 * and attendance events are dropped.
 */
#include "media/model/AttendanceLink.h"

#include "core/framework/EventDispatcher.h"
#include "core/model/GlobalModel.h"
#include "core/util/HookSlot.h"
#include "core/vo/User.h"

namespace {
AttendanceLink::Functions &functions()
{
    static HookSlot<AttendanceLink::Functions> f;
    return f.value();
}
} // namespace

void AttendanceLink::install(Functions f)
{
    functions() = std::move(f);
}
void AttendanceLink::uninstall()
{
    functions() = Functions();
}

User *AttendanceLink::userByName(const QString &username)
{
    // An installed lookup has the last word: a null from it is returned without trying the current
    // user.
    if (functions().userByName)
        return functions().userByName(username);
    User *current = GlobalModel::getInstance()->currentUser();
    // An empty name matches nobody, even a current user whose name is empty.
    return current && !username.isEmpty() && current->username() == username ? current : nullptr;
}

EventDispatcher *AttendanceLink::area()
{
    return functions().area ? functions().area() : nullptr;
}

void AttendanceLink::raiseAttendanceChanged()
{
    if (EventDispatcher *d = area()) {
        Event event(ATTENDANCE_CHANGED);
        d->dispatchEvent(event);
    }
}
