#pragma once

#include "core/framework/CommandEvent.h"
#include "core/vo/User.h"

#include <QPointer>

/// The command event by which the own status chooser shares a status.
class UserStatusChangeEvent : public CommandEvent
{
public:
    static inline const QString USER_STATUS_CHANGE = QStringLiteral("USER_STATUS_CHANGE");
    UserStatusChangeEvent(int status, User *user) : CommandEvent(USER_STATUS_CHANGE), status(status), user(user) {}
    /// The chosen status code.
    int status;
    /// Whose status it is; only the current user's own is written.
    QPointer<User> user;
};
