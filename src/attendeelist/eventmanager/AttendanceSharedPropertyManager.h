#pragma once

#include "attendeelist/eventmanager/IAttendanceEventList.h"
#include "core/eventmanager/SharedPropertyManager.h"

/// The attendance area's writer: the own user's status. Records are the server's to write.
class AttendanceSharedPropertyManager : public SharedPropertyManager, public IAttendanceEventList
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;
    /// Writes "user_status#<user>" with the code, persistent.
    void changeUserStatus(const QString &username, int code, bool moreFollows = false) override;
    /// Does nothing: only the server writes a participant's record.
    void updateUserInfo(const QString &, User *, bool = false) override {}
};
