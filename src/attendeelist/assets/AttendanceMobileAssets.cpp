#include "attendeelist/assets/AttendanceMobileAssets.h"

#include "core/assets/MobileAssetsFactory.h"

namespace {

using K = IAttendanceAssets::Key;

const IconRow<K> kRows[] = {
    {K::AGREE_ICON, "agree.svg"},         {K::DISAGREE_ICON, "disagree.svg"},   {K::RAISE_HAND_ICON, "raise_hand.svg"},
    {K::BAD_VOICE_ICON, "bad_voice.svg"}, {K::HAPPY_ICON, "happy.svg"},         {K::SAD_ICON, "sad.svg"},
    {K::APPLAUSE_ICON, "applause.svg"},   {K::INVISIBLE_ICON, "invisible.svg"}, {K::EMPTY_ICON, "empty.svg"},
    {K::SETTINGS_ICON, "settings.svg"},
};

} // namespace

AttendanceMobileAssets::AttendanceMobileAssets(QObject *parent)
    : IAttendanceAssets(
          IconTable::of<IAttendanceAssets>("attendance icons", "qrc:/qt/qml/Ozo/Attendeelist/assets/icons/", kRows),
          parent)
{
}

void AttendanceMobileAssets::install()
{
    MobileAssetsFactory::installMaker<IAttendanceAssets>([] { return std::make_shared<AttendanceMobileAssets>(); });
}
