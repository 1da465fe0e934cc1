#pragma once

#include "protocol/remoting/PendingCall.h"

#include <QSharedPointer>
#include <QString>

/// The server's date, the gateway's "dateService".
/// Each operation makes one call with its arguments in order and returns the pending call.
class IDateService
{
public:
    virtual ~IDateService() = default;

    /// Called with no parameters.
    virtual QSharedPointer<ozo::remoting::PendingCall> getCurrentDate() = 0;
};
