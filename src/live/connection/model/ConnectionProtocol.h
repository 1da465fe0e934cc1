#pragma once

#include <QString>

/// The protocols of the media-server connection.
class ConnectionProtocol
{
public:
    static inline const QString RTMP = QStringLiteral("rtmp");
    static inline const QString RTMPT = QStringLiteral("rtmpt");
    static inline const QString RTMPS = QStringLiteral("rtmps");
};
