#pragma once

#include "protocol/remoting/PendingCall.h"

#include <QSharedPointer>
#include <QString>

/// The user records of the gateway's "userService".
/// Each operation makes one call with its arguments in order and returns the pending call.
class IUserService
{
public:
    virtual ~IUserService() = default;

    /// The user's record as a QSharedPointer<User> (no password survives decoding), or null.
    virtual QSharedPointer<ozo::remoting::PendingCall> getUserById(const QString &username) = 0;
};
