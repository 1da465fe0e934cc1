#include "core/platform/LocalPreferences.h"

#include "core/util/HookSlot.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
QString &overridePath()
{
    static HookSlot<QString> p;
    return p.value();
}
} // namespace

QString LocalPreferences::path()
{
    if (!overridePath().isEmpty())
        return overridePath();
    const QString fromEnv = qEnvironmentVariable("QUILO_PREFERENCES_FILE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + FILE_NAME;
}

void LocalPreferences::setPath(const QString &p)
{
    overridePath() = p;
}

bool LocalPreferences::contains(const QString &key)
{
    return QSettings(path(), QSettings::IniFormat).contains(key);
}

QVariant LocalPreferences::value(const QString &key, const QVariant &defaultValue)
{
    return QSettings(path(), QSettings::IniFormat).value(key, defaultValue);
}

void LocalPreferences::setValue(const QString &key, const QVariant &value)
{
    const QString file = path();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
}
