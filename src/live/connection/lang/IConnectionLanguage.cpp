#include "live/connection/lang/IConnectionLanguage.h"

namespace {

using K = IConnectionLanguage::Key;

const TextRow<K> kRows[] = {
    {K::FAILED_CONNECTION, u"Connection Failed", u"ارتباط ناموفق"},
    {K::CLOSED_CONNECTION, u"Connection Closed", u"قطع ارتباط "},
    {K::REJECTED_CONNECTION, u"Connection Refused", u"رد ارتباط"},
    {K::GET_CONFIGURATION, u"Loading Configuration", u"دریافت تنظیمات"},
    {K::GET_SESSION_INFO, u"Loading Meeting Information", u"دریافت اطلاعات جلسه"},
    {K::GET_USER_INFO, u"Loading user Information", u"دریافت اطلاعات کاربر"},
    {K::CONFIGURATION_ERROR_HINT,
     u"Error loading configuration. Please check your internet connection, or contact support",
     u"خطا در دریافت تنظیمات: لطفا اتصال اینترنت خود را کنترل نمایید و مجددا تلاش کنید، در صورت "
     u"رفع نشدن مشکل با پشتیبانی تماس بگیرید"},
    {K::SESSION_ERROR_HINT, u"Error loading meeting information. Please check the meeting status, or contact support",
     u"خطا در دریافت اطلاعات جلسه: ممکن است جلسه تمام شده باشد و یا توسط مدرس لغو شده باشد، لطفا وضعیت جلسه کلاس را "
     u"کنترل کرده و مجددا تلاش کنید، در صورت رفع نشدن مشکل با پشتیبانی تماس بگیرید،"},
    {K::USER_ERROR_HINT, u"Error loading user information, Please check your internet connection, or contact support",
     u"خطا در دریافت اطلاعات کاربر: لطفا دوباره وارد سیستم شوید، در صورت رفع نشدن مشکل با پشتیبانی تماس بگیرید،"},
    {K::CONNECTION_ERROR_HINT,
     u"Error connecting to meeting server. Please check your internet connection, or contact support",
     u"خطا در اتصال به سرور کلاس: لطفا وضعیت اتصال و سرعت اینترنت خود را کنترل نمایید و مجددا تلاش "
     u"کنید، در صورت رفع نشدن مشکل با پشتیبانی تماس بگیرید،"},
    {K::CLASS_FINISHED_NOTICE, u"The meeting is ended. Your connection is closed.",
     u"پایان جلسه توسط میزبان اعلام شد، ارتباط شما قطع شد"},
    {K::DUPICATE_LOGIN, u"You are disconnected, because your user is logged in from another location",
     u"ارتباط شما قطع شد زیرا شما از محل دیگری وارد کلاس شده اید"},
    {K::UP_BW, nullptr, u"سرعت ارسال"},
    {K::DOWN_BW, u"Bandwidth", u"سرعت ارتباط"},
    {K::LATENCY, u"Delay", u"تأخير"},
    {K::BPS, u"bps", u"بيت بر ثانيه"},
    {K::KBPS, u"Kbps", u"کيلو بيت بر ثانيه"},
    {K::MBPS, u"Mbps", u"مگا بيت بر ثانيه"},
    {K::MILLISEC, u"ms", u"ميلي ثانيه"},
    {K::PROTOCOL, u"Protocol", u"پروتکل"},
    {K::NET_CONNECTING, u"Connecting to Meeting", u"برقراری ارتباط با جلسه"},
    {K::NET_CONNECTING_STATUS, u"Server %1, Protocol %2Attempt # %3", u"سرور %1 پروتکل%2 تلاش شماره %3"},
    {K::WAIT_FOR_SECONDS, u"Next attempt after%1secs", u"تلاش دوباره بعد از  %1 ثانیه"},
};

} // namespace

const TextTable &IConnectionLanguage::texts()
{
    static const TextTable table = TextTable::of<IConnectionLanguage>("connection", kRows);
    return table;
}
