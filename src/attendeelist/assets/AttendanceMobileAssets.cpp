#include "attendeelist/assets/AttendanceMobileAssets.h"

#include "core/assets/MobileAssetsFactory.h"

void AttendanceMobileAssets::install()
{
    MobileAssetsFactory::installMaker<IAttendanceAssets>([] { return std::make_shared<AttendanceMobileAssets>(); });
}

QUrl AttendanceMobileAssets::icon(const QString &file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Attendeelist/assets/icons/") + file);
}
