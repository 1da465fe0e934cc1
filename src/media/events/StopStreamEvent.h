/*
 * Defines a command that carries no data beyond its type, unlike PublishStreamEvent.
 */
#pragma once

#include "core/framework/CommandEvent.h"

/// Ends the own publication.
class StopStreamEvent : public CommandEvent
{
public:
    static inline const QString STOP_STREAM = QStringLiteral("stop_stream");

    StopStreamEvent() : CommandEvent(STOP_STREAM) {}
};
