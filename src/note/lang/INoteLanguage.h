#pragma once

#include "core/lang/TextTable.h"

// The note table's keys, read by OZO_TEXT_TABLE.
// clang-format off
#define OZO_NOTE_TEXTS(text, own, part)                                                                                \
    /* The note panel's title. */                                                                                      \
    text(NOTE)
// clang-format on

/// The note's texts.
class INoteLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_NOTE_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    OZO_TEXT_TABLE(OZO_NOTE_TEXTS)
};

/// The note's texts in English.
using EnglishNote = EnglishLanguage<INoteLanguage>;
/// The note's texts in Persian, the ones shown.
using PersianNote = PersianLanguage<INoteLanguage>;
