#pragma once

#include "core/framework/Event.h"

/// Raised by ConnectionModel on every assignment of its connected flag.
class MediaConnectionEvent : public Event
{
public:
    static inline const QString CONNECTED = QStringLiteral("connected");
    static inline const QString DISCONNECTED = QStringLiteral("disconnected");
    using Event::Event;
};
