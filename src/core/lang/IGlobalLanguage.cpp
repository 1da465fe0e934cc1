#include "core/lang/IGlobalLanguage.h"

#include "core/model/GlobalModel.h"

namespace {

using K = IGlobalLanguage::Key;

const TextRow<K> kRows[] = {
    {K::FAILED_TO_GET_CONFIGURATION, u"\u064DError loading configuration", u"خطا در دریافت تنظیمات برنامه"},
    {K::FAILED_TO_GET_SESSION_INFO, u"Failed to load meeting info", u"خطا در دریافت تنظیمات جلسه"},
    {K::FAILED_TO_FINISH_CLASS, u"\u064DError closing meeting", u"خطا در اتمام کلاس"},
    {K::ELAPSED_TIME, u"Time:", u"زمان جلسه:"},
    {K::ATTENDANCE_TIME, u"حضور شما:", u"حضور شما:"},
    {K::ERROR, u"\u064DError", u"خطا"},
    {K::YES, u"Yes", u"بلی"},
    {K::NO, u"No", u"خیر"},
    {K::OK, u"OK", u"تأیید"},
    {K::CANCEL, u"Cancel", u"انصراف"},
    {K::FINISH_CLASS, u"Finish Meeting", u"پایان جلسه"},
    {K::FINISH_CLASS_WARNING,
     u"By finishing the meeting, all users are disconnected, and it is not possible to join "
     u"meeting until next meeting time. Do you want to finish the meeting?",
     u"در صورت اعلام پایان جلسه، شما و سایر حاضرین از کلاس خارج می شوید و تا جلسه بعد قادر به ورود "
     u"نخواهید بود، آیا مایل به ادامه هستید؟"},
    {K::PLEASE_WAIT, u"Please wait", u"لطفا صبر کنید"},
    {K::SHARE_SCREEN, u"Share Screen", u"انتشار نمایشگر"},
    {K::EXIT, u"Exit", u"خروج"},
    {K::PRESENTATION_LAYOUT, u"Presentation Layout", u"چیدمان تدریس"},
    {K::LOBBY_LAYOUT, u"Lobby Layout", u"چیدمان گفتگو"},
    {K::HOST_PRIVILEDGE, u"Host Permission", u"دسترسی میزبان"},
    {K::COURSE_CODE, u"Course Code:", u"کد درس"},
    {K::GROUP, u"Group", u"گروه"},
    {K::TEACHER, u"Teacher", u"مدرس"},
    {K::STATUS, u"Status", u"وضعیت"},
    {K::ENTER, u"Join", u"ورود"},
    {K::NO_RUNNING_SESSION, u"No active meetings",
     u"ورود شما به سامانه با موفقیت انجام شد، اما\u00A0در حال حاضر جلسه فعالی برای شما وجود ندارد"},
    {K::GRANT_ALL, u"Grant All", u"دادن دسترسی به همه"},
    {K::REVOKE_ALL, u"Revoke All", u"گرفتن دسترسی از همه"},
    {K::NO_CHANGE, u"No Change", u"بدون تغییر"},
    {K::DASHBOARD, u"Dashboard", u"داشبورد"},
    {K::MOVE, u"Move", u"جابجایی"},
    {K::UPLOAD_FILE_FROM_COMPUTER, u"Send file from Computer", u"ارسال فایل از کامپیوتر"},
    {K::UPLOAD_FILE_FROM_DEVICE, u"Send file from Device", u"ارسال فایل از دستگاه"},
};

} // namespace

const TextTable &IGlobalLanguage::texts()
{
    static const TextTable table = TextTable::of<IGlobalLanguage>("global", kRows);
    return table;
}

QString IGlobalLanguage::UPLOAD_FILE_FROM_COMPUTER() const
{
    return text(GlobalModel::isMobile() ? Key::UPLOAD_FILE_FROM_DEVICE : Key::UPLOAD_FILE_FROM_COMPUTER);
}
