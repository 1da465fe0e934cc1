#pragma once

#include "core/lang/TextTable.h"

// The alert table's keys, read by OZO_TEXT_TABLE.
#define OZO_ALERT_TEXTS(text, own, part) text(YES) text(NO) text(OK) text(CANCEL)

/// The message box's own button texts and writing direction.
class IAlertLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_ALERT_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    OZO_TEXT_TABLE(OZO_ALERT_TEXTS)
};

/// The message box's button texts in English.
using EnglishAlert = EnglishLanguage<IAlertLanguage>;
/// The message box's button texts in Persian; its Yes differs from the session-wide table's.
using PersianAlert = PersianLanguage<IAlertLanguage>;
