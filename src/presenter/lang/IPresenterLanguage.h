/*
 * Declares the presenter area's texts from a single macro list, so that the properties and the
 * table keys cannot drift apart. The list is expanded twice inside the class, each time with
 * different handlers for its three kinds of entry. A "text" entry is an ordinary text, an "own"
 * entry is a property whose getter is written by hand, and a "part" entry is a key without a
 * property, used by such a getter. The two aliases at the end bind the same interface to English
 * and to Persian, and the presenter model creates one of them for the program's language.
 */
#pragma once

#include "core/lang/TextTable.h"

// The presenter table's keys, read by OZO_TEXT_TABLE.
// clang-format off
#define OZO_PRESENTER_TEXTS(text, own, part)                                                                           \
    text(BLANK_BACKGROUND)                                                                                             \
    text(LIVE_VIDEO_BACKGROUND)                                                                                        \
    text(LIVE_VIDEO_DESC)                                                                                              \
    text(DESKSHARE)                                                                                                    \
    text(SHARED_DESKTOP)                                                                                               \
    text(SIMPLE_FILE_BACKGROUND)                                                                                       \
    text(ANIMATED_FILE_BACKGROUND)                                                                                     \
    text(BLANK_BACKGROUND_DESC)                                                                                        \
    own(SIMPLE_BACKGROUND_DESC)                                                                                        \
    text(ANIMATED_BACKGROUND_DESC)                                                                                     \
    text(DESKSHARE_DESC)                                                                                               \
    text(PRESENTER_WARNINGS)                                                                                           \
    text(WHAT_DO_YOU_WANT_TO_SHARE)                                                                                    \
    text(WHITEBOARD)                                                                                                   \
    text(ADD_PANEL)                                                                                                    \
    text(NEW_PANEL)                                                                                                    \
    text(OPEN_TAB_HINT)                                                                                                \
    text(PRESENTER_PANEL)                                                                                              \
    text(SHARE)                                                                                                        \
    text(SYNC)                                                                                                         \
    text(CONTENT_FULL_SCREEN)                                                                                          \
    text(EXIT_CONTENT_FULL_SCREEN)                                                                                     \
    text(OPEN_TAB_HINT_MOBILE)                                                                                         \
    part(SIMPLE_BACKGROUND_DESC_MOBILE)
// clang-format on

/// The presenter area's texts: the share panel's choices and descriptions, the tab captions,
/// the presenter view's controls and hints.
class IPresenterLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_PRESENTER_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    // This second expansion of the list serves the table: the rows in the source file are written
    // with its keys. A new text therefore needs an entry in the list and a row with its wording.
    // SIMPLE_BACKGROUND_DESC is an "own" entry, so its getter is declared below;
    // SIMPLE_BACKGROUND_DESC_MOBILE is a "part", so QML sees no property of that name and gets its
    // wording through SIMPLE_BACKGROUND_DESC.
    OZO_TEXT_TABLE(OZO_PRESENTER_TEXTS)

    /// Worked out at every read: the phone gets the shorter text.
    QString SIMPLE_BACKGROUND_DESC() const;
};

/// The presenter texts in English (left to right); seven of them are empty.
using EnglishPresenter = EnglishLanguage<IPresenterLanguage>;
/// The presenter texts in Persian (right to left), the ones shown.
using PersianPresenter = PersianLanguage<IPresenterLanguage>;
