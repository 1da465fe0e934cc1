#include "attendeelist/lang/IAttendanceLanguage.h"

#include "core/model/GlobalModel.h"

namespace {

using K = IAttendanceLanguage::Key;

const TextRow<K> kRows[] = {
    {K::AGREE, u"Agree", u"موافقت"},
    {K::DISAGREE, u"Disagree", u"مخالفت"},
    {K::RAISE_HAND, u"Raise Hand", u"درخواست صحبت"},
    {K::BAD_VOICE, u"Bad Audio Quality", u"خرابي صدا"},
    {K::HAPPY, u"Happy", u"شاد"},
    {K::SAD, u"Sad", u"غمگين"},
    {K::APPLAUSE, u"Applause", u"تشويق"},
    {K::INVISIBLE, u"Invisible", u"پنهان"},
    {K::REMOVE_STATUS, u"Remove Status", u"حذف وضعيت"},
    {K::GRANTS, u"Persmissions", u"دسترسي ها"},
    {K::MICROPHONE, u"Microphone", u"ميکروفون"},
    {K::WEBCAM, u"Camera", u"وب کم"},
    {K::CONTENT, u"Presenter", u"محتوا"},
    {K::NOTE, u"Note", u"يادداشت"},
    {K::CHAT, u"Chat", u"گفتگو"},
    {K::KICK_OUT_TITLE, u"Kick out", u"اخراج کاربر از جلسه"},
    {K::KICK_OUT, u"Kick out", u"اخراج کاربر "},
    {K::BLOCK_USER, u"Block User", u"مسدود کردن کاربر"},
    {K::USER_SETTING_TITLE, u"User Settings", u"تنظيمات کاربر"},
    {K::SETTINGS, u"Setting", u"تنظيمات"},
    {K::ATTENDEES, u"Online Users", u"حاضرين"},
    {K::PERSONS, u"", u"نفر"},
    {K::SETTINGS_AND_PERMISSIONS, u"Permissions", u"تنظيمات و دسترسي ها"},
    {K::PUBLISHERS, u"Publishing Users", u"کاربران روی خط"},
    {K::SHARE_YOUR_STATUS, u"Share your status", u"وضعيت خود را به اشتراک بگذاريد"},
    {K::SHARE_YOUR_STATUS_MOBILE, u"Status", u"وضعیت"},
};

} // namespace

const TextTable &IAttendanceLanguage::texts()
{
    static const TextTable table = TextTable::of<IAttendanceLanguage>("attendance", kRows);
    return table;
}

QString IAttendanceLanguage::SHARE_YOUR_STATUS() const
{
    return text(GlobalModel::isMobile() ? Key::SHARE_YOUR_STATUS_MOBILE : Key::SHARE_YOUR_STATUS);
}
