#pragma once

#include "core/framework/CommandEvent.h"

/// Closes the current connection.
class DisconnectEvent : public CommandEvent
{
public:
    static inline const QString DISCONNECT = QStringLiteral("DISCONNECT");
    DisconnectEvent() : CommandEvent(DISCONNECT) {}
};
