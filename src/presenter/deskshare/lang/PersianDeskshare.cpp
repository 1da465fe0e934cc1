/*
 * Gives each desk-share text of the Persian set as a fixed literal; the viewer's hint and the
 * browser notice are put together from their arguments. The wording equals the Persian column of
 * kRows, where %1 and %2 stand in place of the joined arguments. Nothing is stored between calls.
 */
#include "presenter/deskshare/lang/PersianDeskshare.h"

// The English class returns this same literal, as it does for the other settings labels down to
// LOW_QUALITY(), except VERY_HIGH_QUALITY(). A change meant for both languages has to be made in
// both classes.
QString PersianDeskshare::ACTUAL_SIZE() const
{
    return QStringLiteral("اندازه واقعی");
}

QString PersianDeskshare::FIT_PAGE() const
{
    return QStringLiteral("انطباق سفحه");
}

QString PersianDeskshare::FOLLOW_CURSOR() const
{
    return QStringLiteral("دنبال کردن اشاره گر");
}

QString PersianDeskshare::FRAME_QUALITY() const
{
    return QStringLiteral("کیفیت فریم");
}

QString PersianDeskshare::FRAME_RATE() const
{
    return QStringLiteral("تعداد فریم در ثانیه");
}

// Has a text here, while the English counterpart is empty.
QString PersianDeskshare::VERY_HIGH_QUALITY() const
{
    return QStringLiteral("بسیار بالا");
}

QString PersianDeskshare::HIGH_QUALITY() const
{
    return QStringLiteral("بالا");
}

QString PersianDeskshare::MEDIUM_QUALITY() const
{
    return QStringLiteral("متوسط");
}

QString PersianDeskshare::LOW_QUALITY() const
{
    return QStringLiteral("پایین");
}

QString PersianDeskshare::START_PUBLISH() const
{
    return QStringLiteral("آغاز انتشار");
}

QString PersianDeskshare::PUBLISHER_MINIMIZE_HINT() const
{
    // The literal ends with a blank, which stays part of the text; a comparison with a trimmed
    // copy would fail.
    return QStringLiteral("صفحه نمایش شما در حال پخش برای سایرین است، حالا می توانید صفحه کلاس را کوچک (minimize) کنید ");
}

QString PersianDeskshare::CHAT_MESSAGES_HINT() const
{
    return QStringLiteral("پیغام های متنی دریافتی در گوشه پایین سمت راست تصویر ظاهر خواهند شد");
}

QString PersianDeskshare::USAGE_HINT() const
{
    return QStringLiteral("اشتراک گذاری نمایشگر برای کاربردهایی مانند آموزش کار با نرم افزار مناسب است و تاخیر و پهنای باند بالایی نیاز دارد، برای تدریس از روی اسلاید و یا فایل محتوا، استفاده از این روش مناسب نیست و بهتر است از قسمت اشتراک گذاری محتوا استفاده نمایید  ");
}

QString PersianDeskshare::MONITOR_HINT() const
{
    return QStringLiteral("توصیه می شود که  Theme نمایشگر خود را به حالت Basic تغییر دهید تا کیفیت تصویر ارسالی افزایش یابد.");
}

// The English class gives this same Persian text, trailing blank included.
QString PersianDeskshare::SECURITY_PROMPT_HINT() const
{
    return QStringLiteral("بارگزاری اولیه برنامه (به ویژه برای بار اول) ممکن است چند ثانیه طول بکشد، لطفا در صورت مشاهده پیغام های هشدار متعدد در پنجره های جدید و با در زیر نوار آدرس، آن را تایید نمایید. ");
}

QString PersianDeskshare::DELAY_HINT() const
{
    return QStringLiteral("توجه داشته باشید که تصاویر ارسال شده از طرف شما ممکن است بسته به میزان تغییراتی که در صفحه ایجاد می کنید (مانند باز و بسته کردن پنجره ها و یا منو ها) در سمت گیرنده با چندین ثانیه تاخیر دریافت شود، لذا در ایجاد تغییرات متوالی به میزان کافی مکث کنید.");
}

QString PersianDeskshare::STOP_PUBLISH() const
{
    return QStringLiteral("توقف انتشار");
}

// The launch ending of BROWSER_HINT() quotes this label to tell the user which button to press, so
// the two must change together.
QString PersianDeskshare::LAUNCH_PROGRAM() const
{
    return QStringLiteral("اجرای برنامه");
}
QString PersianDeskshare::VIEWER_HINT(const QString &publisherName) const
{
    // The second literal starts with its own blank, which separates the name from the words after
    // it.
    return QStringLiteral("نمایشگر") + publisherName +
           QStringLiteral(" تا لحظاتی دیگر در یک پنجره مجزا ظاهر خواهد شد. این پنجره ممکن است minimize شده باشد، در "
                          "صورت عدم مشاهده تصویر taskbar خود را چک کنید");
}

// Joins four parts: the opening, the version, the middle and an ending chosen by canLaunch. With
// true the ending tells the user to click the launch button; with false it tells him to enter the
// class by using the program. The version is inserted as it is, so an empty one leaves just the
// blanks around it.
QString PersianDeskshare::BROWSER_HINT(const QString &version, bool canLaunch) const
{
    // The first part ends with a blank of its own, so the version follows two blanks.
    return QStringLiteral("امکان اشتراک و مشاهده نمایشگر تنها در آخرین نسخه OzoDesktop امکان پذیر است. لطفا از نصب "
                          "بودن  نسخه ") +
           QLatin1Char(' ') + version + QLatin1Char(' ') + QStringLiteral("مطمئن شوید و سپس ") +
           (canLaunch ? QStringLiteral("بر روی دکمه اجرای برنامه کلیک کنید")
                      : QStringLiteral("با استفاده از برنامه وارد کلاس شوید"));
}
