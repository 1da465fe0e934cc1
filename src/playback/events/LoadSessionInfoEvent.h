#pragma once

#include "core/framework/CommandEvent.h"

/// Starts a replay with the source installed on the playback clock.
class LoadSessionInfoEvent : public CommandEvent
{
public:
    static inline const QString LOAD_SESSION_COMMAND = QStringLiteral("load_session_command");

    LoadSessionInfoEvent() : CommandEvent(LOAD_SESSION_COMMAND) {}
};
