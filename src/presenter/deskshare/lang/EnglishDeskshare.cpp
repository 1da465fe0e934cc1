/*
 * Gives each desk-share text of the English set as a fixed literal built into the program. Several
 * literals are Persian, two keys give an empty string, and VIEWER_HINT() is the one text put
 * together at run time, from the name passed in. The functions hold no state, so they can be
 * called in any order.
 */
#include "presenter/deskshare/lang/EnglishDeskshare.h"

QString EnglishDeskshare::ACTUAL_SIZE() const
{
    // Persian letters stand directly in the literal, so this source has to be saved and compiled
    // as UTF-8.
    return QStringLiteral("اندازه واقعی");
}

QString EnglishDeskshare::FIT_PAGE() const
{
    return QStringLiteral("انطباق سفحه");
}

QString EnglishDeskshare::FOLLOW_CURSOR() const
{
    return QStringLiteral("دنبال کردن اشاره گر");
}

QString EnglishDeskshare::FRAME_QUALITY() const
{
    return QStringLiteral("کیفیت فریم");
}

QString EnglishDeskshare::FRAME_RATE() const
{
    return QStringLiteral("تعداد فریم در ثانیه");
}

// Gives a null QString, for which both isNull() and isEmpty() hold.
QString EnglishDeskshare::VERY_HIGH_QUALITY() const
{
    return QString();
}

QString EnglishDeskshare::HIGH_QUALITY() const
{
    return QStringLiteral("بالا");
}

QString EnglishDeskshare::MEDIUM_QUALITY() const
{
    return QStringLiteral("متوسط");
}

QString EnglishDeskshare::LOW_QUALITY() const
{
    return QStringLiteral("پایین");
}

QString EnglishDeskshare::START_PUBLISH() const
{
    return QStringLiteral("Publish");
}

QString EnglishDeskshare::PUBLISHER_MINIMIZE_HINT() const
{
    return QStringLiteral("Your Screen is publishing, now you can minimize this window");
}

QString EnglishDeskshare::CHAT_MESSAGES_HINT() const
{
    return QStringLiteral("Incoming chat messages will appear at left-bottom of the screen.");
}

QString EnglishDeskshare::USAGE_HINT() const
{
    return QStringLiteral("You can use “Desktop sharing” to teach software or similar purposes that the student need to see exactly your computer display. Due to high usage of internet bandwidth and traffic use 'Add tab' options in other cases(slide sharing, whiteboard,…).");
}

QString EnglishDeskshare::MONITOR_HINT() const
{
    return QStringLiteral("Use basic themes when sharing");
}

QString EnglishDeskshare::SECURITY_PROMPT_HINT() const
{
    return QStringLiteral("بارگزاری اولیه برنامه (به ویژه برای بار اول) ممکن است چند ثانیه طول بکشد، لطفا در صورت مشاهده پیغام های هشدار متعدد در پنجره های جدید و با در زیر نوار آدرس، آن را تایید نمایید. ");
}

QString EnglishDeskshare::DELAY_HINT() const
{
    return QStringLiteral("Make smooth changes on desktop (several Consecutive changes may be  result delayed sharing).");
}

QString EnglishDeskshare::STOP_PUBLISH() const
{
    return QStringLiteral("Stop");
}

// Null as well, like VERY_HIGH_QUALITY().
QString EnglishDeskshare::LAUNCH_PROGRAM() const
{
    return QString();
}
QString EnglishDeskshare::VIEWER_HINT(const QString &publisherName) const
{
    // The name is put in front unchanged: "teacher1" gives "teacher1's screen will ...". Adjacent
    // literals are joined as they stand, so each piece carries the blank that separates it from
    // the next.
    return publisherName + QStringLiteral("'s screen will appeare in a new window. This may take a few seconds. The "
                                          "window might be minimized. If you dont see the window please check the "
                                          "taskbar");
}

// The parameters stay unnamed because the English sentence uses neither; they remain in the
// signature so that this still overrides the base function.
QString EnglishDeskshare::BROWSER_HINT(const QString &, bool) const
{
    return QStringLiteral("Please Use OzoDesktop");
}
