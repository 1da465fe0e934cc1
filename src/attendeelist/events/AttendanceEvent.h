#pragma once

#include "core/framework/Event.h"

/// Raised on the attendee list when a participant's status, information, publish permission,
/// stream or place in the presenter area changed, and when the list was reset.
class AttendanceEvent : public Event
{
public:
    static inline const QString ATTENDANCE_CHANGED = QStringLiteral("attendance_changed");
    explicit AttendanceEvent(const QString &type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
    {
    }
};
