#pragma once

#include "core/framework/Event.h"

#include <QString>

/// Raised on a replay source: "complete" once the session information is loaded, "fault" when it
/// cannot be (with why, for the log).
class PlaybackSourceEvent : public Event
{
public:
    static inline const QString COMPLETE = QStringLiteral("complete");
    static inline const QString FAULT = QStringLiteral("fault");

    explicit PlaybackSourceEvent(const QString &type, const QString &reason = {}) : Event(type), reason(reason) {}

    QString reason;
};
