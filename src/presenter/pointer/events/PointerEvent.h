#pragma once

#include "core/framework/Event.h"

/// Events of the pointer model.
class PointerEvent : public Event
{
public:
    static inline const QString POINTER_MOVED = QStringLiteral("pointer_moved");
    static inline const QString POINTER_ENABLED = QStringLiteral("pointer_enabled");
    static inline const QString POINTER_DISABLED = QStringLiteral("pointer_disabled");

    explicit PointerEvent(const QString &type) : Event(type) {}
};
