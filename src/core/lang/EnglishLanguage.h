#pragma once

#include "core/lang/ILanguage.h"

/// The English base of a text table: left to right, "en_US", whole numbers without grouping.
/// Table is the table's interface (ILanguage or an area's interface derived from it).
template <class Table = ILanguage> class EnglishLanguage : public Table
{
public:
    static constexpr QLatin1String ENGLISH{"english"};

    explicit EnglishLanguage(QObject *parent = nullptr) : Table(parent), m_formatter(QStringLiteral("en_US"))
    {
        m_formatter.setFractionalDigits(0);
        m_formatter.setGroupingSeparator(QString());
    }

    QString DIRECTION() const override { return QStringLiteral("ltr"); }
    QString NAME() const override { return ENGLISH; }
    QString LOCALE() const override { return QStringLiteral("en_US"); }
    const NumberFormatter &SIMPLE_NUMBER_FORMATTER() const override { return m_formatter; }

private:
    NumberFormatter m_formatter;
};
