#include "shell/lang/PersianDesktop.h"

QString PersianDesktop::EXAMPLE() const
{
    return QStringLiteral("مثال");
}

QString PersianDesktop::LIVE_CLASS() const
{
    return QStringLiteral("شرکت در جلسه آنلاین در حال برگزاری");
}

QString PersianDesktop::LOGIN() const
{
    return QStringLiteral("ورود");
}

QString PersianDesktop::OFFLINE_PACKAGE() const
{
    return QStringLiteral("مشاهده فایل جلسه ذخیره شده .ozo");
}

QString PersianDesktop::OPEN_FROM_MY_COMPUTER() const
{
    return QStringLiteral("انتخاب فایل از دستگاه");
}

QString PersianDesktop::PASSWORD() const
{
    return QStringLiteral("گذرواژه");
}

QString PersianDesktop::SERVER_URL() const
{
    return QStringLiteral("آدرس دامنه و یا آی پی سرور");
}

QString PersianDesktop::USER_NAME() const
{
    return QStringLiteral("نام کاربری");
}

QString PersianDesktop::REMEMBER_DATA() const
{
    return QStringLiteral("ذخیره اطلاعات ");
}

QString PersianDesktop::VERSION() const
{
    return QStringLiteral("نسخه");
}

QString PersianDesktop::CLOSE_ALERT() const
{
    return QStringLiteral("آیا مایل به بستن برنامه هستید یا برنامه در پس زمینه باقی بماند؟");
}

QString PersianDesktop::FULL_EXIT() const
{
    return QStringLiteral("خروج کامل از برنامه");
}

QString PersianDesktop::RUN_IN_BACKGROUND() const
{
    return QStringLiteral("ادامه برنامه در پس\u200cزمینه");
}
