#include "attendeelist/lang/EnglishAttendance.h"

#include "core/model/GlobalModel.h"

QString EnglishAttendance::AGREE() const
{
    return QStringLiteral("Agree");
}

QString EnglishAttendance::DISAGREE() const
{
    return QStringLiteral("Disagree");
}

QString EnglishAttendance::RAISE_HAND() const
{
    return QStringLiteral("Raise Hand");
}

QString EnglishAttendance::BAD_VOICE() const
{
    return QStringLiteral("Bad Audio Quality");
}

QString EnglishAttendance::HAPPY() const
{
    return QStringLiteral("Happy");
}

QString EnglishAttendance::SAD() const
{
    return QStringLiteral("Sad");
}

QString EnglishAttendance::APPLAUSE() const
{
    return QStringLiteral("Applause");
}

QString EnglishAttendance::INVISIBLE() const
{
    return QStringLiteral("Invisible");
}

QString EnglishAttendance::REMOVE_STATUS() const
{
    return QStringLiteral("Remove Status");
}

QString EnglishAttendance::SHARE_YOUR_STATUS() const
{
    return GlobalModel::isMobile() ? QStringLiteral("Status") : QStringLiteral("Share your status");
}

QString EnglishAttendance::GRANTS() const
{
    return QStringLiteral("Persmissions");
}

QString EnglishAttendance::MICROPHONE() const
{
    return QStringLiteral("Microphone");
}

QString EnglishAttendance::WEBCAM() const
{
    return QStringLiteral("Camera");
}

QString EnglishAttendance::CONTENT() const
{
    return QStringLiteral("Presenter");
}

QString EnglishAttendance::NOTE() const
{
    return QStringLiteral("Note");
}

QString EnglishAttendance::CHAT() const
{
    return QStringLiteral("Chat");
}

QString EnglishAttendance::KICK_OUT_TITLE() const
{
    return QStringLiteral("Kick out");
}

QString EnglishAttendance::KICK_OUT() const
{
    return QStringLiteral("Kick out");
}

QString EnglishAttendance::BLOCK_USER() const
{
    return QStringLiteral("Block User");
}

QString EnglishAttendance::USER_SETTING_TITLE() const
{
    return QStringLiteral("User Settings");
}

QString EnglishAttendance::SETTINGS() const
{
    return QStringLiteral("Setting");
}

QString EnglishAttendance::ATTENDEES() const
{
    return QStringLiteral("Online Users");
}

QString EnglishAttendance::PERSONS() const
{
    return QStringLiteral("");
}

QString EnglishAttendance::SETTINGS_AND_PERMISSIONS() const
{
    return QStringLiteral("Permissions");
}

QString EnglishAttendance::PUBLISHERS() const
{
    return QStringLiteral("Publishing Users");
}
