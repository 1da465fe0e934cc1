#pragma once

#include "core/lang/TextTable.h"

// The chat table's keys, read by OZO_TEXT_TABLE.
// clang-format off
#define OZO_CHAT_TEXTS(text, own, part)                                                                                \
    /* The send button. */                                                                                             \
    text(SEND_MSG)                                                                                                     \
    /* The chat panel's caption. */                                                                                    \
    text(CHAT)                                                                                                         \
    /* Shown when the server did not take a message; its text is back in the input. */                                 \
    text(SEND_REFUSED)
// clang-format on

/// The chat's texts.
class IChatLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_CHAT_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    OZO_TEXT_TABLE(OZO_CHAT_TEXTS)
};

/// The chat's texts in English.
using EnglishChat = EnglishLanguage<IChatLanguage>;
/// The chat's texts in Persian, the ones shown.
using PersianChat = PersianLanguage<IChatLanguage>;
