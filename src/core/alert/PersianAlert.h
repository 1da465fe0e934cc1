#pragma once

#include "core/alert/IAlertLanguage.h"
#include "core/lang/PersianLanguage.h"

/// The message box's button texts in Persian; its Yes differs from the session-wide table's.
class PersianAlert : public PersianLanguage<IAlertLanguage>
{
    Q_OBJECT

public:
    using PersianLanguage::PersianLanguage;

    QString YES() const override;
    QString NO() const override;
    QString OK() const override;
    QString CANCEL() const override;
};
