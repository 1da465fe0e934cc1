#pragma once

#include "core/lang/ILanguage.h"

/// The message box's own button texts and writing direction.
class IAlertLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString YES READ YES CONSTANT)
    Q_PROPERTY(QString NO READ NO CONSTANT)
    Q_PROPERTY(QString OK READ OK CONSTANT)
    Q_PROPERTY(QString CANCEL READ CANCEL CONSTANT)

public:
    virtual QString YES() const = 0;
    virtual QString NO() const = 0;
    virtual QString OK() const = 0;
    virtual QString CANCEL() const = 0;

protected:
    using ILanguage::ILanguage;
};
