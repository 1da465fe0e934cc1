#include "playback/assets/PlaybackMobileAssets.h"

#include "core/assets/MobileAssetsFactory.h"

PlaybackMobileAssets::PlaybackMobileAssets(QObject *parent) : IPlaybackAssets(parent) {}

void PlaybackMobileAssets::install()
{
    MobileAssetsFactory::installMaker<IPlaybackAssets>([] { return std::make_shared<PlaybackMobileAssets>(); });
}

QUrl PlaybackMobileAssets::PLAY_ICON() const
{
    return QUrl(QStringLiteral("qrc:/ozo/playback/assets/icons/play.svg"));
}

QUrl PlaybackMobileAssets::PAUSE_ICON() const
{
    return QUrl(QStringLiteral("qrc:/ozo/playback/assets/icons/pause.svg"));
}
