#include "attendeelist/eventmanager/AttendanceEventLoader.h"

#include "attendeelist/AttendanceLogging.h"
#include "attendeelist/model/AttendanceModel.h"

void AttendanceEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    // No key of its own yet.
    qCDebug(lcAttendance) << "ignored key" << event.prefix();
}

void AttendanceEventLoader::reset()
{
    m_model->reset();
}
