#pragma once

#include "core/framework/Event.h"

/// A command event that dispatches itself to the front controllers.
class CommandEvent : public Event
{
public:
    explicit CommandEvent(const QString &type, bool bubbles = false, bool cancelable = false);

    /// Runs the command mapped to this event's type, synchronously. Returns false when no front
    /// controller maps the type.
    bool dispatch();
};
