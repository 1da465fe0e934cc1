#pragma once

#include "protocol/remoting/PendingCall.h"

#include <QSharedPointer>
#include <QString>

class IUserService;

/// The commands' way to "userService"; a command makes a new one each time it runs. It takes the
/// service from ServiceLocator when it is made.
class UserDelegate
{
public:
    UserDelegate();

    /// "getUserById": the user's record (a QSharedPointer<User>), or null.
    QSharedPointer<ozo::remoting::PendingCall> getUser(const QString &username);

private:
    IUserService *m_service;
};
