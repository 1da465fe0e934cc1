#pragma once

#include "server/storage/SeedUser.h"

#include <QString>

namespace ozo::server {

/// The server's answer to a connect: who the connection is, or why it is turned away.
struct ConnectDecision
{
    enum class Outcome
    {
        Accept = 1,      ///< a participant of a class session
        AcceptAnonymous, ///< a plain RTMP tool: streams only
        Reject,          ///< _error NetConnection.Connect.Rejected
        Fail,            ///< _error NetConnection.Connect.Failed
    };

    Outcome outcome = Outcome::Reject;
    QString description; ///< for the _error's information object and the log
    SeedUser user;
    QString session;
    bool sessionTeacher = false;
    bool invisible = false;
};

} // namespace ozo::server
