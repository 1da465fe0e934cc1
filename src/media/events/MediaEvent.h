/*
 * Names the two events by which listeners learn that a participant's publish status or stream name
 * changed.
 */
#pragma once

#include "core/framework/Event.h"

/// Raised by a participant media state.
class MediaEvent : public Event
{
public:
    static inline const QString PUBLISH_STATUS_CHANGED = QStringLiteral("publish_status_changed");
    static inline const QString STREAM_NAME_CHANGED = QStringLiteral("stream_name_changed");

    using Event::Event;
};
