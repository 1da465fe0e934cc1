#include "shell/lang/IDesktopLanguage.h"

namespace {

using K = IDesktopLanguage::Key;

const TextRow<K> kRows[] = {
    {K::EXAMPLE, nullptr, u"مثال"},
    {K::LIVE_CLASS, u"Join Live Meetings", u"شرکت در جلسه آنلاین در حال برگزاری"},
    {K::LOGIN, u"Login", u"ورود"},
    {K::OFFLINE_PACKAGE, u"Load Saved File (.ozo)", u"مشاهده فایل جلسه ذخیره شده .ozo"},
    {K::OPEN_FROM_MY_COMPUTER, u"Open File", u"انتخاب فایل از دستگاه"},
    {K::PASSWORD, u"Password", u"گذرواژه"},
    {K::SERVER_URL, u"Server Address:", u"آدرس دامنه و یا آی پی سرور"},
    {K::USER_NAME, u"Username", u"نام کاربری"},
    {K::REMEMBER_DATA, u"Remember Address", u"ذخیره اطلاعات "},
    {K::VERSION, u"version", u"نسخه"},
    {K::CLOSE_ALERT, u"Exit Application or remain in background??",
     u"آیا مایل به بستن برنامه هستید یا برنامه در پس زمینه باقی بماند؟"},
    {K::FULL_EXIT, u"Exit Application", u"خروج کامل از برنامه"},
    {K::RUN_IN_BACKGROUND, u"Run in background", u"ادامه برنامه در پس\u200cزمینه"},
};

} // namespace

const TextTable &IDesktopLanguage::texts()
{
    static const TextTable table = TextTable::of<IDesktopLanguage>("desktop", kRows);
    return table;
}
