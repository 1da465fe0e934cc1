#pragma once

#include <QString>

/// What a participant publishes.
class PublishStatus
{
public:
    static inline const QString STOP = QStringLiteral("stop");
    /// The microphone; the stream name begins with "audio#".
    static inline const QString PUBLISH_AUDIO = QStringLiteral("publish_audio");
    /// Camera and microphone; the stream name begins with "video#".
    static inline const QString PUBLISH_VIDEO = QStringLiteral("publish_video");
};
