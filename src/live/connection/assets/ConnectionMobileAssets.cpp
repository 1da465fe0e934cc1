#include "live/connection/assets/ConnectionMobileAssets.h"

#include "core/assets/MobileAssetsFactory.h"

#include <memory>

static QUrl icon(const char *file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Live/connection/assets/icons/") + QLatin1String(file));
}

ConnectionMobileAssets::ConnectionMobileAssets(QObject *parent)
    : IConnectionAssets(parent), m_doing(icon("doing.svg")), m_done(icon("done.svg")), m_fail(icon("fail.svg")),
      m_wait(icon("wait.svg")), m_connection(icon("connection.svg"))
{
}

void ConnectionMobileAssets::install()
{
    MobileAssetsFactory::installMaker<IConnectionAssets>([] { return std::make_shared<ConnectionMobileAssets>(); });
}
