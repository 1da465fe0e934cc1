#pragma once

#include "core/framework/CommandEvent.h"

/// Fetches a class session's record, then connects (live) or replays it (playback).
class GetSessionEvent : public CommandEvent
{
public:
    static inline const QString GET_SESSION = QStringLiteral("GET_SESSION");
    explicit GetSessionEvent(double sessionId) : CommandEvent(GET_SESSION), sessionId(sessionId) {}
    double sessionId;
};
