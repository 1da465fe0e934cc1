#pragma once

#include "core/framework/CommandEvent.h"

/// Publishes the own microphone, or camera and microphone, under a new stream name.
class PublishStreamEvent : public CommandEvent
{
public:
    static inline const QString PUBLISH_STREAM = QStringLiteral("publish_stream");

    /// wanted: "publish_audio" or "publish_video".
    explicit PublishStreamEvent(const QString &wanted) : CommandEvent(PUBLISH_STREAM), publishStatus(wanted) {}

    QString publishStatus;
};
