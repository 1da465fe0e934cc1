#pragma once

#include <QString>

/// Texts for clock values and paths.
class StringUtils
{
public:
    /// Minutes (not wrapped at 60), ":", two-digit seconds and, with showTenths, "." and tenths,
    /// each written in the locale without grouping. A time that is not a finite number counts as 0.
    static QString getFormattedTime(double timeMs, bool showTenths = false,
                                    const QString &localeName = QStringLiteral("en_US"));
    /// "h:m:s" with each of the first three numbers re-written in the locale (leading zeros go).
    static QString getFormattedTimeString(const QString &time, const QString &localeName = QStringLiteral("en_US"));
    /// Every occurrence of find replaced; an empty find leaves the text as it is.
    static QString replaceAll(const QString &text, const QString &find, const QString &replacement);
    /// Backslashes become "/".
    static QString makePath(const QString &path);
};
