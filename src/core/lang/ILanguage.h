#pragma once

#include "core/lang/NumberFormatter.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class TextTable;

/// The base of every text table: the writing direction, the language's name and locale, and the
/// formatter with which the table's texts write whole numbers.
class ILanguage : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString DIRECTION READ DIRECTION CONSTANT)
    Q_PROPERTY(QString NAME READ NAME CONSTANT)
    Q_PROPERTY(QString LOCALE READ LOCALE CONSTANT)

public:
    /// The two languages a table is written in; each is one column of an area's table.
    enum class Kind
    {
        English,
        Persian
    };

    static constexpr QLatin1String ENGLISH{"english"};
    static constexpr QLatin1String PERSIAN{"persian"};

    explicit ILanguage(Kind kind, QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    /// "ltr" or "rtl".
    QString DIRECTION() const;
    QString NAME() const;
    QString LOCALE() const;
    /// Made once per table; the same formatter on every reading.
    const NumberFormatter &SIMPLE_NUMBER_FORMATTER() const { return m_formatter; }

    /// The table an owner makes once, when it is created: the English one only when the
    /// build-time language is "en", the Persian one for any other value.
    template <class Table, class English, class Persian> static std::unique_ptr<Table> create(const QString &language)
    {
        if (language == QLatin1String("en"))
            return std::make_unique<English>();
        return std::make_unique<Persian>();
    }

protected:
    /// The text of key in this table's language.
    QString text(const TextTable &table, int key) const;
    /// A whole number written with SIMPLE_NUMBER_FORMATTER.
    QString number(double value) const { return m_formatter.format(value); }

private:
    Kind m_kind;
    NumberFormatter m_formatter;
};

/// A table in English: left to right, "en_US", whole numbers without grouping. Table is
/// ILanguage or an area's table derived from it.
template <class Table = ILanguage> class EnglishLanguage : public Table
{
public:
    explicit EnglishLanguage(QObject *parent = nullptr) : Table(ILanguage::Kind::English, parent) {}
};

/// A table in Persian: right to left, "fa_IR", whole numbers without grouping.
template <class Table = ILanguage> class PersianLanguage : public Table
{
public:
    explicit PersianLanguage(QObject *parent = nullptr) : Table(ILanguage::Kind::Persian, parent) {}
};
