#pragma once

#include "core/framework/Event.h"

/// Raised on a module when the grants of its area changed; does not bubble.
class BaseModuleEvent : public Event
{
public:
    static inline const QString GRANTS_CHANGED = QStringLiteral("grants_changed");
    /// Raised on a module when its shared state is reached.
    static inline const QString CONNECT = QStringLiteral("connect");

    explicit BaseModuleEvent(const QString &type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
    {
    }
};
