#pragma once

#include "core/framework/CommandEvent.h"

/// Connects again over the protocol the status machine has just chosen.
class ReconnectEvent : public CommandEvent
{
public:
    static inline const QString RECONNECT = QStringLiteral("RECONNECT");
    ReconnectEvent() : CommandEvent(RECONNECT) {}
};
