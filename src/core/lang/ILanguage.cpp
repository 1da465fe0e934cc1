#include "core/lang/ILanguage.h"

#include "core/lang/TextTable.h"

ILanguage::ILanguage(Kind kind, QObject *parent) : QObject(parent), m_kind(kind), m_formatter(LOCALE())
{
    m_formatter.setFractionalDigits(0);
    m_formatter.setGroupingSeparator(QString());
}

QString ILanguage::DIRECTION() const
{
    return m_kind == Kind::English ? QStringLiteral("ltr") : QStringLiteral("rtl");
}

QString ILanguage::NAME() const
{
    return m_kind == Kind::English ? ENGLISH : PERSIAN;
}

QString ILanguage::LOCALE() const
{
    return m_kind == Kind::English ? QStringLiteral("en_US") : QStringLiteral("fa_IR");
}

QString ILanguage::text(const TextTable &table, int key) const
{
    return table.text(m_kind, key);
}
