#include "media/assets/MediaMobileAssets.h"

#include "core/assets/MobileAssetsFactory.h"

namespace {

using K = IMediaAssets::Key;

const IconRow<K> kRows[] = {
    {K::TERIBUN_ICON, nullptr},
    {K::STOP_ICON, "stop.svg"},
    {K::MIC_ICON, "mic.svg"},
    {K::CAM_ICON, "cam.svg"},
    {K::PUBLISH_ICON, "publish.svg"},
    {K::HINT_ARROW_ICON, "hint_arrow.svg"},
    {K::NO_PUBLISHER_ICON, "no_publisher.svg"},
    {K::SETTING_ICON, "setting.svg"},
    {K::REFRESH_ICON, "refresh.svg"},
};

} // namespace

MediaMobileAssets::MediaMobileAssets(QObject *parent)
    : IMediaAssets(IconTable::of<IMediaAssets>("media icons", "qrc:/qt/qml/Ozo/Media/assets/icons/", kRows), parent)
{
}

void MediaMobileAssets::install()
{
    MobileAssetsFactory::installMaker<IMediaAssets>([] { return std::make_shared<MediaMobileAssets>(); });
}
