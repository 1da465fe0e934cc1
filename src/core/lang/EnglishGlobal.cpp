#include "core/lang/EnglishGlobal.h"

#include "core/model/GlobalModel.h"

QString EnglishGlobal::FAILED_TO_GET_CONFIGURATION() const
{
    return QStringLiteral("\u064DError loading configuration");
}

QString EnglishGlobal::FAILED_TO_GET_SESSION_INFO() const
{
    return QStringLiteral("Failed to load meeting info");
}

QString EnglishGlobal::FAILED_TO_FINISH_CLASS() const
{
    return QStringLiteral("\u064DError closing meeting");
}

QString EnglishGlobal::ELAPSED_TIME() const
{
    return QStringLiteral("Time:");
}

QString EnglishGlobal::ATTENDANCE_TIME() const
{
    return QStringLiteral("حضور شما:");
}

QString EnglishGlobal::ERROR() const
{
    return QStringLiteral("\u064DError");
}

QString EnglishGlobal::YES() const
{
    return QStringLiteral("Yes");
}

QString EnglishGlobal::NO() const
{
    return QStringLiteral("No");
}

QString EnglishGlobal::OK() const
{
    return QStringLiteral("OK");
}

QString EnglishGlobal::CANCEL() const
{
    return QStringLiteral("Cancel");
}

QString EnglishGlobal::UPLOAD_FILE_FROM_COMPUTER() const
{
    // Decided at each reading: the runtime tells a phone from a computer.
    return GlobalModel::isMobile() ? QStringLiteral("Send file from Device")
                                   : QStringLiteral("Send file from Computer");
}

QString EnglishGlobal::FINISH_CLASS() const
{
    return QStringLiteral("Finish Meeting");
}

QString EnglishGlobal::FINISH_CLASS_WARNING() const
{
    return QStringLiteral("By finishing the meeting, all users are disconnected, and it is not possible to join "
                          "meeting until next meeting time. Do you want to finish the meeting?");
}

QString EnglishGlobal::PLEASE_WAIT() const
{
    return QStringLiteral("Please wait");
}

QString EnglishGlobal::SHARE_SCREEN() const
{
    return QStringLiteral("Share Screen");
}

QString EnglishGlobal::EXIT() const
{
    return QStringLiteral("Exit");
}

QString EnglishGlobal::PRESENTATION_LAYOUT() const
{
    return QStringLiteral("Presentation Layout");
}

QString EnglishGlobal::LOBBY_LAYOUT() const
{
    return QStringLiteral("Lobby Layout");
}

QString EnglishGlobal::HOST_PRIVILEDGE() const
{
    return QStringLiteral("Host Permission");
}

QString EnglishGlobal::COURSE_CODE() const
{
    return QStringLiteral("Course Code:");
}

QString EnglishGlobal::GROUP() const
{
    return QStringLiteral("Group");
}

QString EnglishGlobal::TEACHER() const
{
    return QStringLiteral("Teacher");
}

QString EnglishGlobal::STATUS() const
{
    return QStringLiteral("Status");
}

QString EnglishGlobal::ENTER() const
{
    return QStringLiteral("Join");
}

QString EnglishGlobal::NO_RUNNING_SESSION() const
{
    return QStringLiteral("No active meetings");
}

QString EnglishGlobal::GRANT_ALL() const
{
    return QStringLiteral("Grant All");
}

QString EnglishGlobal::REVOKE_ALL() const
{
    return QStringLiteral("Revoke All");
}

QString EnglishGlobal::NO_CHANGE() const
{
    return QStringLiteral("No Change");
}

QString EnglishGlobal::DASHBOARD() const
{
    return QStringLiteral("Dashboard");
}

QString EnglishGlobal::MOVE() const
{
    return QStringLiteral("Move");
}
