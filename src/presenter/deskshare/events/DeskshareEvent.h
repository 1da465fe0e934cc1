#pragma once

#include "core/framework/Event.h"

/// Events of the desk-share model and, in playback, of the playback clock.
class DeskshareEvent : public Event
{
public:
    static inline const QString VIDEO_SIZE_CHANGED = QStringLiteral("video_size_changed");
    static inline const QString CURSOR_LOCATION_CHANGED = QStringLiteral("cursor_location_changed");
    static inline const QString STREAM_NAME_CHANGED = QStringLiteral("stream_name_changed");
    /// Raised on the playback clock: its position moved, or a replayed stream name was stored.
    static inline const QString SEEK = QStringLiteral("seek");

    explicit DeskshareEvent(const QString &type) : Event(type) {}
};
