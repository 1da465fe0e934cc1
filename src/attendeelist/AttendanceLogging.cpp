#include "attendeelist/AttendanceLogging.h"

Q_LOGGING_CATEGORY(lcAttendance, "ozo.attendance")
