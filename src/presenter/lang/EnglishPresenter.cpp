/*
 * Supplies the English wording of the presenter's labels and hints. Each method returns a fixed
 * text and depends on no state, so they can be called in any order. Texts without English wording
 * come back as an empty string, not as a placeholder.
 */
#include "presenter/lang/EnglishPresenter.h"

QString EnglishPresenter::BLANK_BACKGROUND() const
{
    return QStringLiteral("Whiteboard");
}

QString EnglishPresenter::LIVE_VIDEO_BACKGROUND() const
{
    return QStringLiteral("User Camera");
}

QString EnglishPresenter::LIVE_VIDEO_DESC() const
{
    return QString();
}

// The same word as SHARED_DESKTOP(), but a separate literal: rewording one leaves the other as it
// is.
QString EnglishPresenter::DESKSHARE() const
{
    return QStringLiteral("Screen");
}

QString EnglishPresenter::SHARED_DESKTOP() const
{
    return QStringLiteral("Screen");
}

QString EnglishPresenter::SIMPLE_FILE_BACKGROUND() const
{
    return QStringLiteral("Slide");
}

// Empty, although the other three _BACKGROUND texts have a caption.
QString EnglishPresenter::ANIMATED_FILE_BACKGROUND() const
{
    return QString();
}

QString EnglishPresenter::BLANK_BACKGROUND_DESC() const
{
    return QString();
}

QString EnglishPresenter::SIMPLE_BACKGROUND_DESC() const
{
    return QString();
}

QString EnglishPresenter::ANIMATED_BACKGROUND_DESC() const
{
    return QString();
}

QString EnglishPresenter::DESKSHARE_DESC() const
{
    return QString();
}

QString EnglishPresenter::PRESENTER_WARNINGS() const
{
    return QString();
}

QString EnglishPresenter::WHAT_DO_YOU_WANT_TO_SHARE() const
{
    return QStringLiteral("Select Tab Content");
}

// Matches BLANK_BACKGROUND(); change both if the whiteboard is to keep one name.
QString EnglishPresenter::WHITEBOARD() const
{
    return QStringLiteral("Whiteboard");
}

QString EnglishPresenter::ADD_PANEL() const
{
    return QStringLiteral("Add Tab");
}

QString EnglishPresenter::NEW_PANEL() const
{
    return QStringLiteral("New Tab");
}

QString EnglishPresenter::OPEN_TAB_HINT() const
{
    // Quotes the caption from ADD_PANEL() as plain text, so a new caption there has to be repeated
    // here.
    return QStringLiteral("Click \"Add Tab\" to begin");
}

QString EnglishPresenter::PRESENTER_PANEL() const
{
    return QStringLiteral("Presenter Panel");
}

QString EnglishPresenter::SHARE() const
{
    return QStringLiteral("Share");
}

QString EnglishPresenter::SYNC() const
{
    return QStringLiteral("Sync");
}

QString EnglishPresenter::CONTENT_FULL_SCREEN() const
{
    return QStringLiteral("Full Screen");
}

QString EnglishPresenter::EXIT_CONTENT_FULL_SCREEN() const
{
    // The counterpart of "Full Screen": it names the view one returns to, not the act of leaving.
    return QStringLiteral("Normal");
}

QString EnglishPresenter::OPEN_TAB_HINT_MOBILE() const
{
    return QStringLiteral("Tap \"Add Panel\" to begin");
}
