#include "live/dataaccess/DateService.h"

void DateService::declareOperations()
{
    declareOperation(QStringLiteral("getCurrentDate"));
}

QSharedPointer<ozo::remoting::PendingCall> DateService::getCurrentDate()
{
    return call(QStringLiteral("getCurrentDate"));
}
