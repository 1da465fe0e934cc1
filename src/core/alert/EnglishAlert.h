#pragma once

#include "core/alert/IAlertLanguage.h"
#include "core/lang/EnglishLanguage.h"

/// The message box's button texts in English.
class EnglishAlert : public EnglishLanguage<IAlertLanguage>
{
    Q_OBJECT

public:
    using EnglishLanguage::EnglishLanguage;

    QString YES() const override;
    QString NO() const override;
    QString OK() const override;
    QString CANCEL() const override;
};
