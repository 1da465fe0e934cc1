#pragma once

#include "core/framework/CommandEvent.h"

/// Connects to the media server of the current class session.
class ConnectEvent : public CommandEvent
{
public:
    static inline const QString CONNECT = QStringLiteral("CONNECT");
    ConnectEvent() : CommandEvent(CONNECT) {}
};
