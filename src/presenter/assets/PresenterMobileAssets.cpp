#include "presenter/assets/PresenterMobileAssets.h"

#include "core/assets/MobileAssetsFactory.h"
#include "presenter/deskshare/assets/DeskshareMobileAssets.h"
#include "presenter/pointer/assets/PointerMobileAssets.h"

PresenterMobileAssets::PresenterMobileAssets(QObject *parent) : IPresenterAssets(parent) {}

QUrl PresenterMobileAssets::icon(const char *file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Presenter/assets/icons/") + QLatin1String(file));
}

void PresenterMobileAssets::install()
{
    MobileAssetsFactory::installMaker<IPresenterAssets>([] { return std::make_shared<PresenterMobileAssets>(); });
    MobileAssetsFactory::installMaker<IPointerAssets>([] { return std::make_shared<PointerMobileAssets>(); });
    MobileAssetsFactory::installMaker<IDeskshareAssets>([] { return std::make_shared<DeskshareMobileAssets>(); });
}
