#pragma once

#include "core/framework/Event.h"

/// Events of a whiteboard page.
class WhiteboardPageEvent : public Event
{
public:
    static inline const QString SHAPES_CHANGED = QStringLiteral("shaped_changed");
    explicit WhiteboardPageEvent(const QString &type) : Event(type) {}
};
