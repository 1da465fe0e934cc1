#pragma once

#include "core/framework/Event.h"

/// Raised on the session-wide model when the user asks to quit (the phone tools page's exit
/// button); the mobile main application quits on it.
class ExitingEvent : public Event
{
public:
    static inline const QString EXITING = QStringLiteral("exiting");
    ExitingEvent() : Event(EXITING) {}
};
