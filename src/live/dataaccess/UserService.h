#pragma once

#include "live/dataaccess/IUserService.h"
#include "protocol/remoting/RemotingService.h"

/// The client's "userService": IUserService on the remoting service base.
class UserService : public ozo::remoting::RemotingService, public IUserService
{
public:
    QSharedPointer<ozo::remoting::PendingCall> getUserById(const QString &username) override;

protected:
    void declareOperations() override;
};
