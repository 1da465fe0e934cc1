#pragma once

#include <QString>

/// Where a recording is replayed from.
class PlaybackMode
{
public:
    static inline const QString ONLINE = QStringLiteral("online");
    static inline const QString OFFLINE = QStringLiteral("offline");
};
