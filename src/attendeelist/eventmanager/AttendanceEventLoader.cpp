#include "attendeelist/eventmanager/AttendanceEventLoader.h"

#include "attendeelist/model/AttendanceModel.h"

void AttendanceEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    Q_UNUSED(event);
}

void AttendanceEventLoader::reset()
{
    m_model->reset();
}
