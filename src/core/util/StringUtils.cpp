#include "core/util/StringUtils.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

QLocale integerLocale(const QString &localeName)
{
    QLocale locale(localeName);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Whole numbers go through the double formatter so that no value, however large, overflows an
// integer type on the way.
QString formatWhole(double value, const QLocale &locale)
{
    return locale.toString(std::trunc(value) + 0.0, 'f', 0);
}

} // namespace

QString StringUtils::getFormattedTime(double timeMs, bool showTenths, const QString &localeName)
{
    if (!std::isfinite(timeMs))
        timeMs = 0;
    const QLocale locale = integerLocale(localeName);
    const double minutes = std::trunc(timeMs / 60000);
    const double seconds = std::trunc(std::fmod(timeMs / 1000, 60));
    QString text = formatWhole(minutes, locale) + QLatin1Char(':');
    if (seconds < 10)
        text += formatWhole(0, locale);
    text += formatWhole(seconds, locale);
    if (showTenths)
        text += QLatin1Char('.') + formatWhole(std::fmod(timeMs / 100, 10), locale);
    return text;
}

QString StringUtils::getFormattedTimeString(const QString &time, const QString &localeName)
{
    const QLocale locale = integerLocale(localeName);
    const QStringList parts = time.split(QLatin1Char(':'));
    QStringList out;
    for (qsizetype i = 0; i < parts.size() && i < 3; ++i) {
        bool ok = false;
        double value = parts.at(i).toDouble(&ok);
        if (!ok || !std::isfinite(value))
            value = 0;
        out.append(formatWhole(value, locale));
    }
    return out.join(QLatin1Char(':'));
}

QString StringUtils::replaceAll(const QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty())
        return text;
    QString result = text;
    return result.replace(find, replacement);
}

QString StringUtils::makePath(const QString &path)
{
    return replaceAll(path, QStringLiteral("\\"), QStringLiteral("/"));
}
