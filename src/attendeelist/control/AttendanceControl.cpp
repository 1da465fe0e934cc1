#include "attendeelist/control/AttendanceControl.h"

AttendanceControl::AttendanceControl(QObject *parent) : FrontController(parent) {}
