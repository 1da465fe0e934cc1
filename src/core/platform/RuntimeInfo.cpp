#include "core/platform/RuntimeInfo.h"

#include <QSysInfo>

static QString &injected()
{
    static QString text;
    return text;
}

QString RuntimeInfo::versionText()
{
    return injected().isEmpty() ? defaultVersionText() : injected();
}

void RuntimeInfo::setVersionText(const QString &text)
{
    injected() = text;
}

QString RuntimeInfo::defaultVersionText()
{
    return QStringLiteral("LNX ") + QSysInfo::kernelVersion();
}
