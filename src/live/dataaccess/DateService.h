#pragma once

#include "live/dataaccess/IDateService.h"
#include "protocol/remoting/RemotingService.h"

/// The client's "dateService": IDateService on the remoting service base.
class DateService : public ozo::remoting::RemotingService, public IDateService
{
public:
    QSharedPointer<ozo::remoting::PendingCall> getCurrentDate() override;

protected:
    void declareOperations() override;
};
