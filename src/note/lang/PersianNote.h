#pragma once

#include "core/lang/PersianLanguage.h"
#include "note/lang/INoteLanguage.h"

/// The note's texts in Persian, the ones shown.
class PersianNote : public PersianLanguage<INoteLanguage>
{
    Q_OBJECT
public:
    using PersianLanguage::PersianLanguage;
    QString NOTE() const override;
};
