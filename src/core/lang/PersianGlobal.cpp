#include "core/lang/PersianGlobal.h"

#include "core/model/GlobalModel.h"

QString PersianGlobal::FAILED_TO_GET_CONFIGURATION() const
{
    return QStringLiteral("خطا در دریافت تنظیمات برنامه");
}

QString PersianGlobal::FAILED_TO_GET_SESSION_INFO() const
{
    return QStringLiteral("خطا در دریافت تنظیمات جلسه");
}

QString PersianGlobal::FAILED_TO_FINISH_CLASS() const
{
    return QStringLiteral("خطا در اتمام کلاس");
}

QString PersianGlobal::ELAPSED_TIME() const
{
    return QStringLiteral("زمان جلسه:");
}

QString PersianGlobal::ATTENDANCE_TIME() const
{
    return QStringLiteral("حضور شما:");
}

QString PersianGlobal::ERROR() const
{
    return QStringLiteral("خطا");
}

QString PersianGlobal::YES() const
{
    return QStringLiteral("بلی");
}

QString PersianGlobal::NO() const
{
    return QStringLiteral("خیر");
}

QString PersianGlobal::OK() const
{
    return QStringLiteral("تأیید");
}

QString PersianGlobal::CANCEL() const
{
    return QStringLiteral("انصراف");
}

QString PersianGlobal::UPLOAD_FILE_FROM_COMPUTER() const
{
    return GlobalModel::isMobile() ? QStringLiteral("ارسال فایل از دستگاه") : QStringLiteral("ارسال فایل از کامپیوتر");
}

QString PersianGlobal::FINISH_CLASS() const
{
    return QStringLiteral("پایان جلسه");
}

QString PersianGlobal::FINISH_CLASS_WARNING() const
{
    return QStringLiteral("در صورت اعلام پایان جلسه، شما و سایر حاضرین از کلاس خارج می شوید و تا جلسه بعد قادر به ورود "
                          "نخواهید بود، آیا مایل به ادامه هستید؟");
}

QString PersianGlobal::PLEASE_WAIT() const
{
    return QStringLiteral("لطفا صبر کنید");
}

QString PersianGlobal::SHARE_SCREEN() const
{
    return QStringLiteral("انتشار نمایشگر");
}

QString PersianGlobal::EXIT() const
{
    return QStringLiteral("خروج");
}

QString PersianGlobal::PRESENTATION_LAYOUT() const
{
    return QStringLiteral("چیدمان تدریس");
}

QString PersianGlobal::LOBBY_LAYOUT() const
{
    return QStringLiteral("چیدمان گفتگو");
}

QString PersianGlobal::HOST_PRIVILEDGE() const
{
    return QStringLiteral("دسترسی میزبان");
}

QString PersianGlobal::COURSE_CODE() const
{
    return QStringLiteral("کد درس");
}

QString PersianGlobal::GROUP() const
{
    return QStringLiteral("گروه");
}

QString PersianGlobal::TEACHER() const
{
    return QStringLiteral("مدرس");
}

QString PersianGlobal::STATUS() const
{
    return QStringLiteral("وضعیت");
}

QString PersianGlobal::ENTER() const
{
    return QStringLiteral("ورود");
}

QString PersianGlobal::NO_RUNNING_SESSION() const
{
    return QStringLiteral("ورود شما به سامانه با موفقیت انجام شد، اما\u00A0در حال حاضر جلسه فعالی برای شما وجود ندارد");
}

QString PersianGlobal::GRANT_ALL() const
{
    return QStringLiteral("دادن دسترسی به همه");
}

QString PersianGlobal::REVOKE_ALL() const
{
    return QStringLiteral("گرفتن دسترسی از همه");
}

QString PersianGlobal::NO_CHANGE() const
{
    return QStringLiteral("بدون تغییر");
}

QString PersianGlobal::DASHBOARD() const
{
    return QStringLiteral("داشبورد");
}

QString PersianGlobal::MOVE() const
{
    return QStringLiteral("جابجایی");
}
