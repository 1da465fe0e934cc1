#pragma once

#include "core/lang/ILanguage.h"

/// The note's texts.
class INoteLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString NOTE READ NOTE CONSTANT)

public:
    /// The note panel's title.
    virtual QString NOTE() const = 0;

protected:
    using ILanguage::ILanguage;
};
