#include "presenter/deskshare/assets/DeskshareMobileAssets.h"

namespace {

using K = IDeskshareAssets::Key;

const IconRow<K> kRows[] = {
    {K::DESKSHARE_CURSOR, "cursor.svg"},
    {K::DESKSHARE_ICON, "deskshare.svg"},
};

} // namespace

DeskshareMobileAssets::DeskshareMobileAssets(QObject *parent)
    : IDeskshareAssets(IconTable::of<IDeskshareAssets>("deskshare icons",
                                                       "qrc:/qt/qml/Ozo/Presenter/deskshare/assets/icons/", kRows),
                       parent)
{
}
