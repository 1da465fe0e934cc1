#include "attendeelist/eventmanager/AttendanceSharedPropertyManager.h"
