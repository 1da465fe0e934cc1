#pragma once

#include <QString>

/// A participant's publish grant. An unset grant counts as NONE; there is no video-only grant.
class PublishPermission
{
public:
    static inline const QString NONE = QStringLiteral("none");
    static inline const QString AUDIO_ONLY = QStringLiteral("audio_only");
    /// The microphone alone, or camera and microphone.
    static inline const QString VIDEO_AUDIO = QStringLiteral("video_audio");
};
