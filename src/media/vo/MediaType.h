#pragma once

#include <QString>

/// What a video holder shows (its view state).
class MediaType
{
public:
    static inline const QString AUDIO = QStringLiteral("audio");
    static inline const QString VIDEO = QStringLiteral("video");
};
