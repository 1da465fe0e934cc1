#include "attendeelist/eventmanager/AttendanceSharedPropertyManager.h"

#include "attendeelist/consts/AttendanceKeys.h"

void AttendanceSharedPropertyManager::changeUserStatus(const QString &username, int code, bool)
{
    shareKey(AttendanceKeys::USER_STATUS, {username}, double(code), true);
}
