#pragma once

#include <QString>

/// Whether the replay plays or stands.
class PlaybackStatus
{
public:
    static inline const QString PLAYING = QStringLiteral("playing");
    static inline const QString PAUSED = QStringLiteral("paused");
};
