#include "live/connection/lang/PersianConnection.h"

QString PersianConnection::FAILED_CONNECTION() const
{
    return QStringLiteral("ارتباط ناموفق");
}

QString PersianConnection::CLOSED_CONNECTION() const
{
    return QStringLiteral("قطع ارتباط ");
}

QString PersianConnection::REJECTED_CONNECTION() const
{
    return QStringLiteral("رد ارتباط");
}

QString PersianConnection::GET_CONFIGURATION() const
{
    return QStringLiteral("دریافت تنظیمات");
}

QString PersianConnection::GET_SESSION_INFO() const
{
    return QStringLiteral("دریافت اطلاعات جلسه");
}

QString PersianConnection::GET_USER_INFO() const
{
    return QStringLiteral("دریافت اطلاعات کاربر");
}

QString PersianConnection::CONFIGURATION_ERROR_HINT() const
{
    return QStringLiteral("خطا در دریافت تنظیمات: لطفا اتصال اینترنت خود را کنترل نمایید و مجددا تلاش کنید، در صورت "
                          "رفع نشدن مشکل با پشتیبانی تماس بگیرید");
}

QString PersianConnection::SESSION_ERROR_HINT() const
{
    return QStringLiteral(
        "خطا در دریافت اطلاعات جلسه: ممکن است جلسه تمام شده باشد و یا توسط مدرس لغو شده باشد، لطفا وضعیت جلسه کلاس را "
        "کنترل کرده و مجددا تلاش کنید، در صورت رفع نشدن مشکل با پشتیبانی تماس بگیرید،");
}

QString PersianConnection::USER_ERROR_HINT() const
{
    return QStringLiteral(
        "خطا در دریافت اطلاعات کاربر: لطفا دوباره وارد سیستم شوید، در صورت رفع نشدن مشکل با پشتیبانی تماس بگیرید،");
}

QString PersianConnection::CONNECTION_ERROR_HINT() const
{
    return QStringLiteral("خطا در اتصال به سرور کلاس: لطفا وضعیت اتصال و سرعت اینترنت خود را کنترل نمایید و مجددا تلاش "
                          "کنید، در صورت رفع نشدن مشکل با پشتیبانی تماس بگیرید،");
}

QString PersianConnection::CLASS_FINISHED_NOTICE() const
{
    return QStringLiteral("پایان جلسه توسط میزبان اعلام شد، ارتباط شما قطع شد");
}

QString PersianConnection::DUPICATE_LOGIN() const
{
    return QStringLiteral("ارتباط شما قطع شد زیرا شما از محل دیگری وارد کلاس شده اید");
}

QString PersianConnection::UP_BW() const
{
    return QStringLiteral("سرعت ارسال");
}

QString PersianConnection::DOWN_BW() const
{
    return QStringLiteral("سرعت ارتباط");
}

QString PersianConnection::LATENCY() const
{
    return QStringLiteral("تأخير");
}

QString PersianConnection::BPS() const
{
    return QStringLiteral("بيت بر ثانيه");
}

QString PersianConnection::KBPS() const
{
    return QStringLiteral("کيلو بيت بر ثانيه");
}

QString PersianConnection::MBPS() const
{
    return QStringLiteral("مگا بيت بر ثانيه");
}

QString PersianConnection::MILLISEC() const
{
    return QStringLiteral("ميلي ثانيه");
}

QString PersianConnection::PROTOCOL() const
{
    return QStringLiteral("پروتکل");
}

QString PersianConnection::NET_CONNECTING() const
{
    return QStringLiteral("برقراری ارتباط با جلسه");
}

QString PersianConnection::NET_CONNECTING_STATUS(const QString &server, const QString &protocol, int attempt) const
{
    return QStringLiteral("سرور ") + server + QStringLiteral(" پروتکل") + protocol + QStringLiteral(" تلاش شماره ") +
           SIMPLE_NUMBER_FORMATTER().format(attempt);
}

QString PersianConnection::WAIT_FOR_SECONDS(double seconds) const
{
    return QStringLiteral("تلاش دوباره بعد از  ") + SIMPLE_NUMBER_FORMATTER().format(seconds) +
           QStringLiteral(" ثانیه");
}
