#include "live/dataaccess/command/GetClassListCommand.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSessionCommand)

void GetClassListCommand::execute(Event &)
{
    qCDebug(lcSessionCommand) << "GET_COURSE_LIST has no list to fill";
}
