#pragma once

#include "core/eventmanager/IEventList.h"

#include <QString>

class User;

/// The attendance area's shared operations, implemented by its writer and its loader.
class IAttendanceEventList : public IEventList
{
public:
    virtual void changeUserStatus(const QString &username, int code, bool moreFollows = false) = 0;
    virtual void updateUserInfo(const QString &username, User *record, bool moreFollows = false) = 0;
};
