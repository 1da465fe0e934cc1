#pragma once

#include "core/framework/CommandEvent.h"

#include <QVariantMap>

/// A status report of the connection, for the connection state machine.
class ConnectionStatusEvent : public CommandEvent
{
public:
    static inline const QString CONNECTION_STATUS = QStringLiteral("CONNECTION_STATUS");
    static constexpr int CONNECT_SUCCESS = 10;
    static constexpr int CONNECT_FAILED = 20;
    static constexpr int CONNECT_CLOSED = 30;
    static constexpr int CONNECT_REJECTED = 40;

    ConnectionStatusEvent(int status, const QVariantMap &report)
        : CommandEvent(CONNECTION_STATUS), status(status), event(report)
    {
    }
    int status;
    QVariantMap event;
};
