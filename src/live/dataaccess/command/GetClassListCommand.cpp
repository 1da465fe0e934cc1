#include "live/dataaccess/command/GetClassListCommand.h"

#include "live/LiveLogging.h"

void GetClassListCommand::execute(Event &)
{
    qCDebug(lcDataAccess) << "GET_COURSE_LIST has no list to fill";
}
