#pragma once

#include "core/lang/ILanguage.h"

/// The chat's texts.
class IChatLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString SEND_MSG READ SEND_MSG CONSTANT)
    Q_PROPERTY(QString CHAT READ CHAT CONSTANT)

public:
    /// The send button.
    virtual QString SEND_MSG() const = 0;
    /// The chat panel's caption.
    virtual QString CHAT() const = 0;

protected:
    using ILanguage::ILanguage;
};
