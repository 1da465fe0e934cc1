/*
 * Keeps the desk-share texts of both languages in one constant array and builds from it the table
 * that texts() hands out. A row pairs a key with its English and its Persian text. VIEWER_HINT()
 * and BROWSER_HINT() in the header take their patterns from here and pass the values for the
 * placeholders, so the placeholders and the argument order there belong together.
 */
#include "presenter/deskshare/lang/IDeskshareLanguage.h"

namespace {

using K = IDeskshareLanguage::Key;

// Columns are key, English, Persian; nullptr marks a key that has no English text. In the Persian
// BROWSER_HINT, %1 is the version and %2 the ending, in the order the header passes them: with
// canLaunch true, %2 becomes the BROWSER_HINT_LAUNCH row, otherwise the BROWSER_HINT_SIGN_IN row.
// Long texts are split into adjacent literals that are joined without a separator, so a piece must
// keep its trailing blank or two words run together.
const TextRow<K> kRows[] = {
    {K::ACTUAL_SIZE, u"اندازه واقعی", u"اندازه واقعی"},
    {K::FIT_PAGE, u"انطباق سفحه", u"انطباق سفحه"},
    {K::FOLLOW_CURSOR, u"دنبال کردن اشاره گر", u"دنبال کردن اشاره گر"},
    {K::FRAME_QUALITY, u"کیفیت فریم", u"کیفیت فریم"},
    {K::FRAME_RATE, u"تعداد فریم در ثانیه", u"تعداد فریم در ثانیه"},
    {K::VERY_HIGH_QUALITY, nullptr, u"بسیار بالا"},
    {K::HIGH_QUALITY, u"بالا", u"بالا"},
    {K::MEDIUM_QUALITY, u"متوسط", u"متوسط"},
    {K::LOW_QUALITY, u"پایین", u"پایین"},
    {K::START_PUBLISH, u"Publish", u"آغاز انتشار"},
    {K::PUBLISHER_MINIMIZE_HINT, u"Your Screen is publishing, now you can minimize this window",
     u"صفحه نمایش شما در حال پخش برای سایرین است، حالا می توانید صفحه کلاس را کوچک (minimize) کنید "},
    {K::CHAT_MESSAGES_HINT, u"Incoming chat messages will appear at left-bottom of the screen.",
     u"پیغام های متنی دریافتی در گوشه پایین سمت راست تصویر ظاهر خواهند شد"},
    {K::USAGE_HINT,
     u"You can use “Desktop sharing” to teach software or similar purposes that the student need to see exactly your "
     u"computer display. Due to high usage of internet bandwidth and traffic use 'Add tab' options in other "
     u"cases(slide sharing, whiteboard,…).",
     u"اشتراک گذاری نمایشگر برای کاربردهایی مانند آموزش کار با نرم افزار مناسب است و تاخیر و پهنای باند بالایی نیاز "
     u"دارد، برای تدریس از روی اسلاید و یا فایل محتوا، استفاده از این روش مناسب نیست و بهتر است از قسمت اشتراک گذاری "
     u"محتوا استفاده نمایید  "},
    {K::MONITOR_HINT, u"Use basic themes when sharing",
     u"توصیه می شود که  Theme نمایشگر خود را به حالت Basic تغییر دهید تا کیفیت تصویر ارسالی افزایش یابد."},
    {K::SECURITY_PROMPT_HINT,
     u"بارگزاری اولیه برنامه (به ویژه برای بار اول) ممکن است چند ثانیه طول بکشد، لطفا در صورت مشاهده پیغام های هشدار "
     u"متعدد در پنجره های جدید و با در زیر نوار آدرس، آن را تایید نمایید. ",
     u"بارگزاری اولیه برنامه (به ویژه برای بار اول) ممکن است چند ثانیه طول بکشد، لطفا در صورت مشاهده پیغام های هشدار "
     u"متعدد در پنجره های جدید و با در زیر نوار آدرس، آن را تایید نمایید. "},
    {K::DELAY_HINT, u"Make smooth changes on desktop (several Consecutive changes may be  result delayed sharing).",
     u"توجه داشته باشید که تصاویر ارسال شده از طرف شما ممکن است بسته به میزان تغییراتی که در صفحه ایجاد می کنید (مانند "
     u"باز و بسته کردن پنجره ها و یا منو ها) در سمت گیرنده با چندین ثانیه تاخیر دریافت شود، لذا در ایجاد تغییرات "
     u"متوالی به میزان کافی مکث کنید."},
    {K::STOP_PUBLISH, u"Stop", u"توقف انتشار"},
    {K::LAUNCH_PROGRAM, nullptr, u"اجرای برنامه"},
    {K::VIEWER_HINT,
     u"%1's screen will appeare in a new window. This may take a few seconds. The "
     u"window might be minimized. If you dont see the window please check the "
     u"taskbar",
     u"نمایشگر%1 تا لحظاتی دیگر در یک پنجره مجزا ظاهر خواهد شد. این پنجره ممکن است minimize شده باشد، در "
     u"صورت عدم مشاهده تصویر taskbar خود را چک کنید"},
    {K::BROWSER_HINT, u"Please Use OzoDesktop",
     u"امکان اشتراک و مشاهده نمایشگر تنها در آخرین نسخه OzoDesktop امکان پذیر است. لطفا از نصب "
     u"بودن  نسخه  %1 مطمئن شوید و سپس %2"},
    {K::BROWSER_HINT_LAUNCH, nullptr, u"بر روی دکمه اجرای برنامه کلیک کنید"},
    {K::BROWSER_HINT_SIGN_IN, nullptr, u"با استفاده از برنامه وارد کلاس شوید"},
};

} // namespace

// Hands out one shared table by reference; the reference stays valid until static objects are
// destroyed at exit.
const TextTable &IDeskshareLanguage::texts()
{
    // Built on the first call and once only; the language guarantees this even when several
    // threads call at the same time. kRows has static storage, so its literals last as long as the
    // program runs.
    static const TextTable table = TextTable::of<IDeskshareLanguage>("deskshare", kRows);
    return table;
}
