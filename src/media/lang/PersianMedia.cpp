/*
 * Returns the Persian media captions and messages, one fixed text per method and independent of
 * any state. The literals hold right-to-left text in logical order, so an editor may display them
 * differently from how they are stored. They match the Persian column of kRows in
 * IMediaLanguage.cpp, and an edit to one does not reach the other.
 */
#include "media/lang/PersianMedia.h"

QString PersianMedia::TO_PUBLISH() const
{
    return QStringLiteral("انتشار صدا/ویدئو");
}

QString PersianMedia::PUBLISH_AUDIO() const
{
    return QStringLiteral("انتشار صدا");
}

QString PersianMedia::PUBLISH_VIDEO() const
{
    return QStringLiteral("انتشار ویدئو");
}

QString PersianMedia::CAM_NOT_FOUND() const
{
    return QStringLiteral("وب کم پیدا نشد، لطفا اتصال وب کم را بررسی کنید و دوباره تلاش کنید");
}

QString PersianMedia::MIC_NOT_FOUND() const
{
    return QStringLiteral("میکروفون پیدا نشد، لطفا اتصال میکروفون را بررسی کنید و دوباره تلاش کنید");
}

QString PersianMedia::PUBLISH_FAILED() const
{
    return QStringLiteral("خطا در انتشار");
}

QString PersianMedia::STOP_PUBLISH() const
{
    return QStringLiteral("توقف انتشار");
}

QString PersianMedia::RECEIVE_VIDEO() const
{
    return QStringLiteral("دریافت ویدئو");
}

QString PersianMedia::STOP_RECEIVE_VIDEO() const
{
    return QStringLiteral("عدم دریافت ویدئو");
}

QString PersianMedia::TERIBUN() const
{
    return QStringLiteral("تریبون");
}

QString PersianMedia::PUBLISH_HINT() const
{
    return QStringLiteral("برای ارسال صدا یا ویدئو بر روی دکمه زیر کلیک کنید");
}

QString PersianMedia::SELECT_MIC() const
{
    return QStringLiteral("انتخاب میکروفون");
}

QString PersianMedia::SELECT_CAM() const
{
    return QStringLiteral("انتخاب دوربین");
}

QString PersianMedia::MIC_VOLUME() const
{
    return QStringLiteral("بلندی صدای میکروفون");
}

QString PersianMedia::MIC_LOOPBACK() const
{
    return QStringLiteral("بازگشت صدای میکروفون");
}

QString PersianMedia::CAM_QUALITY() const
{
    return QStringLiteral("کیفیت دوربین");
}

QString PersianMedia::NO_MIC() const
{
    return QStringLiteral("هیچ میکروفونی پیدا نشد");
}

QString PersianMedia::NO_CAM() const
{
    return QStringLiteral("هیج دوربینی پیدا نشد");
}

// Only the words before the colon are translated; the figures stay in Latin script exactly as in
// the English caption. The four quality texts name the heights and frame rates of CameraDelegate's
// presets 0 to 3 and have to follow them when those change.
QString PersianMedia::LOW_QUALITY() const
{
    return QStringLiteral("کیفیت پایین: 240p,12fps,128Kbps");
}

QString PersianMedia::MEDIUM_QUALITY() const
{
    return QStringLiteral("کیفیت متوسط: 360p,16fps,512Kbps");
}

QString PersianMedia::HIGH_QUALITY() const
{
    return QStringLiteral("کیفیت بالا: 480p ,24fps,1Mbps");
}

QString PersianMedia::HD_QUALITY() const
{
    return QStringLiteral("کیفیت اچ دی : 720p ,30fps,2Mbps");
}

// The name comes first in Persian too, so joining the two parts is enough. The leading space
// separates it from the sentence, and the literal also ends with a space, which is part of the
// returned text.
QString PersianMedia::NO_PUPLISH(const QString &name) const
{
    return name + QStringLiteral(" در حال انتشار صدا/ویدئو نیست ");
}
