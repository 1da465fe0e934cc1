#include "live/connection/lang/EnglishConnection.h"

QString EnglishConnection::FAILED_CONNECTION() const
{
    return QStringLiteral("Connection Failed");
}

QString EnglishConnection::CLOSED_CONNECTION() const
{
    return QStringLiteral("Connection Closed");
}

QString EnglishConnection::REJECTED_CONNECTION() const
{
    return QStringLiteral("Connection Refused");
}

QString EnglishConnection::GET_CONFIGURATION() const
{
    return QStringLiteral("Loading Configuration");
}

QString EnglishConnection::GET_SESSION_INFO() const
{
    return QStringLiteral("Loading Meeting Information");
}

QString EnglishConnection::GET_USER_INFO() const
{
    return QStringLiteral("Loading user Information");
}

QString EnglishConnection::CONFIGURATION_ERROR_HINT() const
{
    return QStringLiteral("Error loading configuration. Please check your internet connection, or contact support");
}

QString EnglishConnection::SESSION_ERROR_HINT() const
{
    return QStringLiteral("Error loading meeting information. Please check the meeting status, or contact support");
}

QString EnglishConnection::USER_ERROR_HINT() const
{
    return QStringLiteral("Error loading user information, Please check your internet connection, or contact support");
}

QString EnglishConnection::CONNECTION_ERROR_HINT() const
{
    return QStringLiteral(
        "Error connecting to meeting server. Please check your internet connection, or contact support");
}

QString EnglishConnection::CLASS_FINISHED_NOTICE() const
{
    return QStringLiteral("The meeting is ended. Your connection is closed.");
}

QString EnglishConnection::DUPICATE_LOGIN() const
{
    return QStringLiteral("You are disconnected, because your user is logged in from another location");
}

QString EnglishConnection::UP_BW() const
{
    return QString();
}

QString EnglishConnection::DOWN_BW() const
{
    return QStringLiteral("Bandwidth");
}

QString EnglishConnection::LATENCY() const
{
    return QStringLiteral("Delay");
}

QString EnglishConnection::BPS() const
{
    return QStringLiteral("bps");
}

QString EnglishConnection::KBPS() const
{
    return QStringLiteral("Kbps");
}

QString EnglishConnection::MBPS() const
{
    return QStringLiteral("Mbps");
}

QString EnglishConnection::MILLISEC() const
{
    return QStringLiteral("ms");
}

QString EnglishConnection::PROTOCOL() const
{
    return QStringLiteral("Protocol");
}

QString EnglishConnection::NET_CONNECTING() const
{
    return QStringLiteral("Connecting to Meeting");
}

QString EnglishConnection::NET_CONNECTING_STATUS(const QString &server, const QString &protocol, int attempt) const
{
    return QStringLiteral("Server ") + server + QStringLiteral(", Protocol ") + protocol +
           QStringLiteral("Attempt # ") + SIMPLE_NUMBER_FORMATTER().format(attempt);
}

QString EnglishConnection::WAIT_FOR_SECONDS(double seconds) const
{
    return QStringLiteral("Next attempt after") + SIMPLE_NUMBER_FORMATTER().format(seconds) + QStringLiteral("secs");
}
