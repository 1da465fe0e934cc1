#include "media/assets/MediaMobileAssets.h"

#include "core/assets/MobileAssetsFactory.h"

MediaMobileAssets::MediaMobileAssets(QObject *parent) : IMediaAssets(parent) {}

void MediaMobileAssets::install()
{
    MobileAssetsFactory::installMaker<IMediaAssets>([] { return std::make_shared<MediaMobileAssets>(); });
}

QUrl MediaMobileAssets::icon(const char *file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Media/assets/icons/") + QLatin1String(file));
}
