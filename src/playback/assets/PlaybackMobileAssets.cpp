/*
 * Builds the phone's playback icons from rows of key and file name, and registers a maker with the
 * phone's icon factory that returns a new shared set on each call.
 */
#include "playback/assets/PlaybackMobileAssets.h"

#include "core/assets/MobileAssetsFactory.h"

namespace {

using K = IPlaybackAssets::Key;

const IconRow<K> kRows[] = {
    {K::PLAY_ICON, "play.svg"},
    {K::PAUSE_ICON, "pause.svg"},
};

} // namespace

PlaybackMobileAssets::PlaybackMobileAssets(QObject *parent)
    : IPlaybackAssets(IconTable::of<IPlaybackAssets>("playback icons", "qrc:/ozo/playback/assets/icons/", kRows),
                      parent)
{
}

void PlaybackMobileAssets::install()
{
    MobileAssetsFactory::installMaker<IPlaybackAssets>([] { return std::make_shared<PlaybackMobileAssets>(); });
}
