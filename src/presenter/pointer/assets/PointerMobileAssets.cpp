#include "presenter/pointer/assets/PointerMobileAssets.h"

namespace {

using K = IPointerAssets::Key;

const IconRow<K> kRows[] = {
    {K::POINTER_ICON, "pointer.svg"},
};

} // namespace

PointerMobileAssets::PointerMobileAssets(QObject *parent)
    : IPointerAssets(
          IconTable::of<IPointerAssets>("pointer icons", "qrc:/qt/qml/Ozo/Presenter/pointer/assets/icons/", kRows),
          parent)
{
}
