#include "core/assets/GlobalMobileAssets.h"

static QUrl icon(const char *file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Core/assets/icons/") + QLatin1String(file));
}

GlobalMobileAssets::GlobalMobileAssets(QObject *parent)
    : IGlobalAssets(parent), m_ok(icon("ok.svg")), m_cancel(icon("cancel.svg")), m_upload(icon("upload.svg")),
      m_finish(icon("finish.svg")), m_lobby(icon("lobby.svg")), m_presentation(icon("presentation.svg")),
      m_deskshare(icon("deskshare.svg"))
{
}
