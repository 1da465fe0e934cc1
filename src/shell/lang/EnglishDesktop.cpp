#include "shell/lang/EnglishDesktop.h"

QString EnglishDesktop::EXAMPLE() const
{
    return QString();
}

QString EnglishDesktop::LIVE_CLASS() const
{
    return QStringLiteral("Join Live Meetings");
}

QString EnglishDesktop::LOGIN() const
{
    return QStringLiteral("Login");
}

QString EnglishDesktop::OFFLINE_PACKAGE() const
{
    return QStringLiteral("Load Saved File (.ozo)");
}

QString EnglishDesktop::OPEN_FROM_MY_COMPUTER() const
{
    return QStringLiteral("Open File");
}

QString EnglishDesktop::PASSWORD() const
{
    return QStringLiteral("Password");
}

QString EnglishDesktop::SERVER_URL() const
{
    return QStringLiteral("Server Address:");
}

QString EnglishDesktop::USER_NAME() const
{
    return QStringLiteral("Username");
}

QString EnglishDesktop::REMEMBER_DATA() const
{
    return QStringLiteral("Remember Address");
}

QString EnglishDesktop::VERSION() const
{
    return QStringLiteral("version");
}

QString EnglishDesktop::CLOSE_ALERT() const
{
    return QStringLiteral("Exit Application or remain in background??");
}

QString EnglishDesktop::FULL_EXIT() const
{
    return QStringLiteral("Exit Application");
}

QString EnglishDesktop::RUN_IN_BACKGROUND() const
{
    return QStringLiteral("Run in background");
}
