/*
 * Holds the media texts of both languages in one table and hands it out through texts(). Each row
 * ties a key to its English and its Persian wording, so a translation is changed here without
 * touching the class.
 */
#include "media/lang/IMediaLanguage.h"

namespace {

using K = IMediaLanguage::Key;

// The columns are key, English, Persian. The rows follow the order of OZO_MEDIA_TEXTS with one row
// for each key, so a text added there needs a row here. In the last row %1 marks where
// NO_PUPLISH() puts the participant's name, which lets each language place it freely.
const TextRow<K> kRows[] = {
    {K::TO_PUBLISH, u"Publish Media", u"انتشار صدا/ویدئو"},
    {K::PUBLISH_AUDIO, u"Publish Microphone", u"انتشار صدا"},
    {K::PUBLISH_VIDEO, u"Publish Camera", u"انتشار ویدئو"},
    {K::CAM_NOT_FOUND, u"Camera not found, check camera connection and try again",
     u"وب کم پیدا نشد، لطفا اتصال وب کم را بررسی کنید و دوباره تلاش کنید"},
    {K::MIC_NOT_FOUND, u"Microphone not found, check microphone connection and try again",
     u"میکروفون پیدا نشد، لطفا اتصال میکروفون را بررسی کنید و دوباره تلاش کنید"},
    {K::PUBLISH_FAILED, u"Publish Error", u"خطا در انتشار"},
    {K::STOP_PUBLISH, u"Stop Publish", u"توقف انتشار"},
    {K::RECEIVE_VIDEO, u"Receive Video", u"دریافت ویدئو"},
    {K::STOP_RECEIVE_VIDEO, u"Stop playing", u"عدم دریافت ویدئو"},
    {K::TERIBUN, u"Teacher Media", u"تریبون"},
    {K::PUBLISH_HINT, u"Click the button below to publish media", u"برای ارسال صدا یا ویدئو بر روی دکمه زیر کلیک کنید"},
    {K::SELECT_MIC, u"Select Microphone", u"انتخاب میکروفون"},
    {K::SELECT_CAM, u"Select Camera", u"انتخاب دوربین"},
    {K::MIC_VOLUME, u"Microphone Volume", u"بلندی صدای میکروفون"},
    {K::MIC_LOOPBACK, u"Microphone Loopback", u"بازگشت صدای میکروفون"},
    {K::CAM_QUALITY, u"Camera Quality", u"کیفیت دوربین"},
    {K::NO_MIC, u"No microphone found", u"هیچ میکروفونی پیدا نشد"},
    {K::NO_CAM, u"No camera found", u"هیج دوربینی پیدا نشد"},
    {K::LOW_QUALITY, u"Low Quality: 240p,12fps,128Kbps", u"کیفیت پایین: 240p,12fps,128Kbps"},
    {K::MEDIUM_QUALITY, u"Medium Quality: 360p,16fps,512Kbps", u"کیفیت متوسط: 360p,16fps,512Kbps"},
    {K::HIGH_QUALITY, u"High Quality: 480p ,24fps,1Mbps", u"کیفیت بالا: 480p ,24fps,1Mbps"},
    {K::HD_QUALITY, u"High Definition (HD): 720p ,30fps,2Mbps", u"کیفیت اچ دی : 720p ,30fps,2Mbps"},
    {K::NO_PUPLISH, u"%1 is not publishing media", u"%1 در حال انتشار صدا/ویدئو نیست "},
};

} // namespace

const TextTable &IMediaLanguage::texts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; C++ makes this initialisation happen once even when threads call together.
    static const TextTable table = TextTable::of<IMediaLanguage>("media", kRows);
    return table;
}
