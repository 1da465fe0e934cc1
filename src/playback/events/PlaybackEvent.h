#pragma once

#include "core/framework/Event.h"

#include <QString>

/// The events raised on the playback clock. "seek" and "cursor_location_changed" keep the desk
/// share's own type names, so its replay follows them by type alone.
class PlaybackEvent : public Event
{
public:
    static inline const QString PLAY = QStringLiteral("play");
    static inline const QString PAUSE = QStringLiteral("pause");
    static inline const QString CLOSE = QStringLiteral("close");
    static inline const QString SEEK = QStringLiteral("seek");
    static inline const QString CURSOR_LOCATION_CHANGED = QStringLiteral("cursor_location_changed");

    explicit PlaybackEvent(const QString &type) : Event(type) {}
};

/// Declared for the replay's end by the user; nothing raises it.
class ClosePlaybackEvent : public Event
{
public:
    static inline const QString CLOSE_PLAYBACK = QStringLiteral("CLOSE_PLAYBACK");

    ClosePlaybackEvent() : Event(CLOSE_PLAYBACK) {}
};
