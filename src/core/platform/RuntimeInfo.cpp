#include "core/platform/RuntimeInfo.h"

#include "core/util/HookSlot.h"

#include <QSysInfo>

static QString &injected()
{
    static HookSlot<QString> text;
    return text.value();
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
