#pragma once

#include <QString>

/// Writes numbers as text in a locale, with at most a set number of fraction digits and with the
/// decimal and grouping separators it is given. An empty grouping separator writes no grouping.
class NumberFormatter
{
public:
    /// Starts with no fraction digits and the locale's own separators.
    explicit NumberFormatter(const QString &localeName = QStringLiteral("en_US"));

    QString localeName() const { return m_localeName; }
    void setLocaleName(const QString &localeName) { m_localeName = localeName; }
    /// The most fraction digits written; trailing zeros of the fraction are dropped.
    int fractionalDigits() const { return m_fractionalDigits; }
    void setFractionalDigits(int digits);
    QString decimalSeparator() const { return m_decimalSeparator; }
    void setDecimalSeparator(const QString &separator) { m_decimalSeparator = separator; }
    QString groupingSeparator() const { return m_groupingSeparator; }
    void setGroupingSeparator(const QString &separator) { m_groupingSeparator = separator; }

    /// The value rounded to the fraction digits, in the locale's digits. A value that is not a
    /// finite number gives the locale's text for it.
    QString format(double value) const;

private:
    QString m_localeName;
    int m_fractionalDigits = 0;
    QString m_decimalSeparator;
    QString m_groupingSeparator;
};
