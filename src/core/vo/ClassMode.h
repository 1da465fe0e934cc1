#pragma once

#include <QString>

/// The run modes of the client.
class ClassMode
{
public:
    static inline const QString LIVE = QStringLiteral("live");
    static inline const QString PLAYBACK = QStringLiteral("playback");
};
