#include "live/dataaccess/control/DataAccessControl.h"

#include "live/dataaccess/command/CheckContentCommand.h"
#include "live/dataaccess/command/FinishClassCommand.h"
#include "live/dataaccess/command/GetClassListCommand.h"
#include "live/dataaccess/command/GetFileListCommand.h"
#include "live/dataaccess/command/GetSessionCommand.h"
#include "live/dataaccess/command/GetUserCommand.h"
#include "live/dataaccess/command/ShowCourseListCommand.h"
#include "live/dataaccess/events/CheckContentEvent.h"
#include "live/dataaccess/events/FinishClassEvent.h"
#include "live/dataaccess/events/GetClassListEvent.h"
#include "live/dataaccess/events/GetFileListEvent.h"
#include "live/dataaccess/events/GetSessionEvent.h"
#include "live/dataaccess/events/GetUserEvent.h"
#include "live/dataaccess/events/ShowCourseListEvent.h"

DataAccessControl::DataAccessControl(QObject *parent) : FrontController(parent)
{
    addCommand<FinishClassCommand>(FinishClassEvent::FINISH_CLASS);
    addCommand<GetUserCommand>(GetUserEvent::GET_USER);
    addCommand<GetSessionCommand>(GetSessionEvent::GET_SESSION);
    addCommand<GetFileListCommand>(GetFileListEvent::GET_FILE_LIST);
    addCommand<CheckContentCommand>(CheckContentEvent::CHECK_FILE);
    addCommand<GetClassListCommand>(GetClassListEvent::GET_COURSE_LIST);
    addCommand<ShowCourseListCommand>(ShowCourseListEvent::SHOW_COURSE_LIST);
}
