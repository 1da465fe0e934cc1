/*
 * Declares the class that gives the note's title in English, with inherited constructors.
 */
#pragma once

#include "core/lang/EnglishLanguage.h"
#include "note/lang/INoteLanguage.h"

/// The note's texts in English.
class EnglishNote : public EnglishLanguage<INoteLanguage>
{
    Q_OBJECT
public:
    using EnglishLanguage::EnglishLanguage;
    QString NOTE() const override;
};
