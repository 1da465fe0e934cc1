/*
 * Declares the English set of desk-share texts as overrides of the language interface, so callers
 * holding an IDeskshareLanguage get these texts through virtual calls.
 */
#pragma once

#include "core/lang/EnglishLanguage.h"
#include "presenter/deskshare/lang/IDeskshareLanguage.h"

/// The desk-share texts in English (left to right); several keys keep their Persian text.
class EnglishDeskshare : public EnglishLanguage<IDeskshareLanguage>
{
    Q_OBJECT

public:
    using EnglishLanguage::EnglishLanguage;

    QString ACTUAL_SIZE() const override;
    QString FIT_PAGE() const override;
    QString FOLLOW_CURSOR() const override;
    QString FRAME_QUALITY() const override;
    QString FRAME_RATE() const override;
    // Gives an empty string in this language.
    QString VERY_HIGH_QUALITY() const override;
    QString HIGH_QUALITY() const override;
    QString MEDIUM_QUALITY() const override;
    QString LOW_QUALITY() const override;
    QString START_PUBLISH() const override;
    QString PUBLISHER_MINIMIZE_HINT() const override;
    QString CHAT_MESSAGES_HINT() const override;
    QString USAGE_HINT() const override;
    QString MONITOR_HINT() const override;
    QString SECURITY_PROMPT_HINT() const override;
    // The name is inserted as passed; an empty one leaves a sentence that begins with "'s".
    QString VIEWER_HINT(const QString &publisherName) const override;
    QString DELAY_HINT() const override;
    QString STOP_PUBLISH() const override;
    // The same sentence comes back whatever the version and canLaunch are.
    QString BROWSER_HINT(const QString &version, bool canLaunch) const override;
    // Empty in this language too.
    QString LAUNCH_PROGRAM() const override;
};
