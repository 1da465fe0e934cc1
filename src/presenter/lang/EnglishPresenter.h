/*
 * Declares the English table of presenter texts. The EnglishLanguage template wraps the text
 * interface and lends its constructors, and this class fills in the wording.
 */
#pragma once

#include "core/lang/EnglishLanguage.h"
#include "presenter/lang/IPresenterLanguage.h"

/// The presenter texts in English (left to right); seven of them are empty.
class EnglishPresenter : public EnglishLanguage<IPresenterLanguage>
{
    Q_OBJECT

public:
    using EnglishLanguage::EnglishLanguage;

    // These override virtual methods, so code that holds the interface gets English without
    // knowing this class, and a misspelt name fails to compile.
    QString BLANK_BACKGROUND() const override;
    QString LIVE_VIDEO_BACKGROUND() const override;
    // Empty, like the other _DESC texts of this table.
    QString LIVE_VIDEO_DESC() const override;
    QString DESKSHARE() const override;
    QString SHARED_DESKTOP() const override;
    QString SIMPLE_FILE_BACKGROUND() const override;
    QString ANIMATED_FILE_BACKGROUND() const override;
    QString BLANK_BACKGROUND_DESC() const override;
    QString SIMPLE_BACKGROUND_DESC() const override;
    QString ANIMATED_BACKGROUND_DESC() const override;
    QString DESKSHARE_DESC() const override;
    QString PRESENTER_WARNINGS() const override;
    QString WHAT_DO_YOU_WANT_TO_SHARE() const override;
    QString WHITEBOARD() const override;
    QString ADD_PANEL() const override;
    QString NEW_PANEL() const override;
    QString OPEN_TAB_HINT() const override;
    QString PRESENTER_PANEL() const override;
    QString SHARE() const override;
    QString SYNC() const override;
    QString CONTENT_FULL_SCREEN() const override;
    QString EXIT_CONTENT_FULL_SCREEN() const override;
    // The touch variant of OPEN_TAB_HINT(): "Tap" in place of "Click".
    QString OPEN_TAB_HINT_MOBILE() const override;
};
