#pragma once

#include "core/framework/Event.h"

/// The chat area's change event, raised on the area without data.
class ChatEvent : public Event
{
public:
    static inline const QString MESSAGES_CHANGED = QStringLiteral("messages_changed");
    explicit ChatEvent(const QString &type) : Event(type) {}
};
