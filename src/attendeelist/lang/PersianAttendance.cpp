#include "attendeelist/lang/PersianAttendance.h"

#include "core/model/GlobalModel.h"

// Most texts are written with the Arabic yeh (U+064A), a few with the Persian yeh (U+06CC), as
// the class has always shown them.

QString PersianAttendance::AGREE() const
{
    return QString::fromUtf8("موافقت");
}

QString PersianAttendance::DISAGREE() const
{
    return QString::fromUtf8("مخالفت");
}

QString PersianAttendance::RAISE_HAND() const
{
    return QString::fromUtf8("درخواست صحبت");
}

QString PersianAttendance::BAD_VOICE() const
{
    return QString::fromUtf8("خرابي صدا");
}

QString PersianAttendance::HAPPY() const
{
    return QString::fromUtf8("شاد");
}

QString PersianAttendance::SAD() const
{
    return QString::fromUtf8("غمگين");
}

QString PersianAttendance::APPLAUSE() const
{
    return QString::fromUtf8("تشويق");
}

QString PersianAttendance::INVISIBLE() const
{
    return QString::fromUtf8("پنهان");
}

QString PersianAttendance::REMOVE_STATUS() const
{
    return QString::fromUtf8("حذف وضعيت");
}

QString PersianAttendance::SHARE_YOUR_STATUS() const
{
    return GlobalModel::isMobile() ? QString::fromUtf8("وضعیت") : QString::fromUtf8("وضعيت خود را به اشتراک بگذاريد");
}

QString PersianAttendance::GRANTS() const
{
    return QString::fromUtf8("دسترسي ها");
}

QString PersianAttendance::MICROPHONE() const
{
    return QString::fromUtf8("ميکروفون");
}

QString PersianAttendance::WEBCAM() const
{
    return QString::fromUtf8("وب کم");
}

QString PersianAttendance::CONTENT() const
{
    return QString::fromUtf8("محتوا");
}

QString PersianAttendance::NOTE() const
{
    return QString::fromUtf8("يادداشت");
}

QString PersianAttendance::CHAT() const
{
    return QString::fromUtf8("گفتگو");
}

QString PersianAttendance::KICK_OUT_TITLE() const
{
    return QString::fromUtf8("اخراج کاربر از جلسه");
}

QString PersianAttendance::KICK_OUT() const
{
    return QString::fromUtf8("اخراج کاربر ");
}

QString PersianAttendance::BLOCK_USER() const
{
    return QString::fromUtf8("مسدود کردن کاربر");
}

QString PersianAttendance::USER_SETTING_TITLE() const
{
    return QString::fromUtf8("تنظيمات کاربر");
}

QString PersianAttendance::SETTINGS() const
{
    return QString::fromUtf8("تنظيمات");
}

QString PersianAttendance::ATTENDEES() const
{
    return QString::fromUtf8("حاضرين");
}

QString PersianAttendance::PERSONS() const
{
    return QString::fromUtf8("نفر");
}

QString PersianAttendance::SETTINGS_AND_PERMISSIONS() const
{
    return QString::fromUtf8("تنظيمات و دسترسي ها");
}

QString PersianAttendance::PUBLISHERS() const
{
    return QString::fromUtf8("کاربران روی خط");
}
