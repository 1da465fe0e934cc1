#pragma once

#include "core/lang/NumberFormatter.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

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
    /// "ltr" or "rtl".
    virtual QString DIRECTION() const = 0;
    virtual QString NAME() const = 0;
    virtual QString LOCALE() const = 0;
    /// Made once per table; the same formatter on every reading.
    virtual const NumberFormatter &SIMPLE_NUMBER_FORMATTER() const = 0;

    /// The table an owner makes once, when it is created: the English one only when the
    /// build-time language is "en", the Persian one for any other value.
    template <class Table, class English, class Persian> static std::unique_ptr<Table> create(const QString &language)
    {
        if (language == QLatin1String("en"))
            return std::make_unique<English>();
        return std::make_unique<Persian>();
    }

protected:
    explicit ILanguage(QObject *parent = nullptr) : QObject(parent) {}
};
