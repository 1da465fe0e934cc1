#pragma once

#include "core/lang/ILanguage.h"

/// The Persian base of a text table: right to left, "fa_IR", whole numbers without grouping.
/// Table is the table's interface (ILanguage or an area's interface derived from it).
template <class Table = ILanguage> class PersianLanguage : public Table
{
public:
    static constexpr QLatin1String PERSIAN{"persian"};

    explicit PersianLanguage(QObject *parent = nullptr) : Table(parent), m_formatter(QStringLiteral("fa_IR"))
    {
        m_formatter.setFractionalDigits(0);
        m_formatter.setGroupingSeparator(QString());
    }

    QString DIRECTION() const override { return QStringLiteral("rtl"); }
    QString NAME() const override { return PERSIAN; }
    QString LOCALE() const override { return QStringLiteral("fa_IR"); }
    const NumberFormatter &SIMPLE_NUMBER_FORMATTER() const override { return m_formatter; }

private:
    NumberFormatter m_formatter;
};
