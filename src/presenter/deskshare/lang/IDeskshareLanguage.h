#pragma once

#include "core/lang/TextTable.h"

// The deskshare table's keys, read by OZO_TEXT_TABLE.
// clang-format off
#define OZO_DESKSHARE_TEXTS(text, own, part)                                                                           \
    text(ACTUAL_SIZE)                                                                                                  \
    text(FIT_PAGE)                                                                                                     \
    text(FOLLOW_CURSOR)                                                                                                \
    text(FRAME_QUALITY)                                                                                                \
    text(FRAME_RATE)                                                                                                   \
    text(VERY_HIGH_QUALITY)                                                                                            \
    text(HIGH_QUALITY)                                                                                                 \
    text(MEDIUM_QUALITY)                                                                                               \
    text(LOW_QUALITY)                                                                                                  \
    text(START_PUBLISH)                                                                                                \
    text(PUBLISHER_MINIMIZE_HINT)                                                                                      \
    text(CHAT_MESSAGES_HINT)                                                                                           \
    text(USAGE_HINT)                                                                                                   \
    text(MONITOR_HINT)                                                                                                 \
    text(SECURITY_PROMPT_HINT)                                                                                         \
    text(DELAY_HINT)                                                                                                   \
    text(STOP_PUBLISH)                                                                                                 \
    text(LAUNCH_PROGRAM)                                                                                               \
    part(VIEWER_HINT)                                                                                                  \
    part(BROWSER_HINT)                                                                                                 \
    part(BROWSER_HINT_LAUNCH)                                                                                          \
    part(BROWSER_HINT_SIGN_IN)
// clang-format on

/// The desk share's texts: the settings' labels and buttons, the viewer's hint, the frame
/// qualities and the web edition's notice.
class IDeskshareLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_DESKSHARE_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    OZO_TEXT_TABLE(OZO_DESKSHARE_TEXTS)

    /// The viewer's hint: the named participant's screen will show in a separate window.
    Q_INVOKABLE QString VIEWER_HINT(const QString &publisherName) const
    {
        return TextTable::fill(text(Key::VIEWER_HINT), {publisherName});
    }
    /// The web notice's message: screens are shared and viewed in the desktop edition of that
    /// version; canLaunch tells whether it can be started from the browser.
    Q_INVOKABLE QString BROWSER_HINT(const QString &version, bool canLaunch) const
    {
        return TextTable::fill(text(Key::BROWSER_HINT),
                               {version, text(canLaunch ? Key::BROWSER_HINT_LAUNCH : Key::BROWSER_HINT_SIGN_IN)});
    }
};

/// The desk-share texts in English (left to right); several keys keep their Persian text.
using EnglishDeskshare = EnglishLanguage<IDeskshareLanguage>;
/// The desk-share texts in Persian (right to left), the ones shown.
using PersianDeskshare = PersianLanguage<IDeskshareLanguage>;
