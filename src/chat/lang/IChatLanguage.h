#pragma once

#include "core/lang/ILanguage.h"

/// The chat's texts.
class IChatLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString SEND_MSG READ SEND_MSG CONSTANT)
    Q_PROPERTY(QString CHAT READ CHAT CONSTANT)
    Q_PROPERTY(QString SEND_REFUSED READ SEND_REFUSED CONSTANT)

public:
    /// The send button.
    virtual QString SEND_MSG() const = 0;
    /// The chat panel's caption.
    virtual QString CHAT() const = 0;
    /// Shown when the server did not take a message; its text is back in the input.
    virtual QString SEND_REFUSED() const = 0;

protected:
    using ILanguage::ILanguage;
};
