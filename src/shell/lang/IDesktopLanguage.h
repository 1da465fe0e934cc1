#pragma once

#include "core/lang/TextTable.h"

// The desktop table's keys, read by OZO_TEXT_TABLE.
// clang-format off
#define OZO_DESKTOP_TEXTS(text, own, part)                                                                             \
    text(EXAMPLE)                                                                                                      \
    text(LIVE_CLASS)                                                                                                   \
    text(LOGIN)                                                                                                        \
    text(OFFLINE_PACKAGE)                                                                                              \
    text(OPEN_FROM_MY_COMPUTER)                                                                                        \
    text(PASSWORD)                                                                                                     \
    text(SERVER_URL)                                                                                                   \
    text(USER_NAME)                                                                                                    \
    text(REMEMBER_DATA)                                                                                                \
    text(VERSION)                                                                                                      \
    text(CLOSE_ALERT)                                                                                                  \
    text(FULL_EXIT)                                                                                                    \
    text(RUN_IN_BACKGROUND)
// clang-format on

/// The mobile start screen's text table.
class IDesktopLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_DESKTOP_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    OZO_TEXT_TABLE(OZO_DESKTOP_TEXTS)
};

/// The start-screen texts in English.
using EnglishDesktop = EnglishLanguage<IDesktopLanguage>;
/// The start-screen texts in Persian, the ones shown.
using PersianDesktop = PersianLanguage<IDesktopLanguage>;
