#pragma once

#include "core/framework/Event.h"

/// Raised on the session-wide model when the layout changed.
class LayoutEvent : public Event
{
public:
    static inline const QString LAYOUT_CHANGED = QStringLiteral("layout_changed");
    explicit LayoutEvent(const QString &type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
    {
    }
};
