#include "presenter/assets/PresenterMobileAssets.h"

#include "core/assets/MobileAssetsFactory.h"
#include "presenter/deskshare/assets/DeskshareMobileAssets.h"
#include "presenter/pointer/assets/PointerMobileAssets.h"

namespace {

using K = IPresenterAssets::Key;

const IconRow<K> kRows[] = {
    {K::DESKSHARE_ICON, "deskshare.svg"},
    {K::PRESENTER_ICON, "presenter.svg"},
    {K::PDF_ICON, "pdf.svg"},
    {K::PPT_ICON, "ppt.svg"},
    {K::WHITEBOARD_ICON, "whiteboard.svg"},
    {K::ADD_ICON, "add.svg"},
    {K::BIG_ARROW, "big_arrow.svg"},
    {K::CLOSE_ICON, "close.svg"},
    {K::FULL_SCREEN, "full_screen.svg"},
};

} // namespace

PresenterMobileAssets::PresenterMobileAssets(QObject *parent)
    : IPresenterAssets(
          IconTable::of<IPresenterAssets>("presenter icons", "qrc:/qt/qml/Ozo/Presenter/assets/icons/", kRows), parent)
{
}

void PresenterMobileAssets::install()
{
    MobileAssetsFactory::installMaker<IPresenterAssets>([] { return std::make_shared<PresenterMobileAssets>(); });
    MobileAssetsFactory::installMaker<IPointerAssets>([] { return std::make_shared<PointerMobileAssets>(); });
    MobileAssetsFactory::installMaker<IDeskshareAssets>([] { return std::make_shared<DeskshareMobileAssets>(); });
}
