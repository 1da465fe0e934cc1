#pragma once

#include "chat/lang/IChatLanguage.h"
#include "core/lang/PersianLanguage.h"

/// The chat's texts in Persian, the ones shown.
class PersianChat : public PersianLanguage<IChatLanguage>
{
    Q_OBJECT
public:
    using PersianLanguage::PersianLanguage;
    QString SEND_MSG() const override;
    QString CHAT() const override;
    QString SEND_REFUSED() const override;
};
