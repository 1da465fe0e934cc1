#pragma once

#include "core/lang/ILanguage.h"

/// The desk share's texts: the settings' labels and buttons, the viewer's hint, the frame
/// qualities and the web edition's notice.
class IDeskshareLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString ACTUAL_SIZE READ ACTUAL_SIZE CONSTANT)
    Q_PROPERTY(QString FIT_PAGE READ FIT_PAGE CONSTANT)
    Q_PROPERTY(QString FOLLOW_CURSOR READ FOLLOW_CURSOR CONSTANT)
    Q_PROPERTY(QString FRAME_QUALITY READ FRAME_QUALITY CONSTANT)
    Q_PROPERTY(QString FRAME_RATE READ FRAME_RATE CONSTANT)
    Q_PROPERTY(QString VERY_HIGH_QUALITY READ VERY_HIGH_QUALITY CONSTANT)
    Q_PROPERTY(QString HIGH_QUALITY READ HIGH_QUALITY CONSTANT)
    Q_PROPERTY(QString MEDIUM_QUALITY READ MEDIUM_QUALITY CONSTANT)
    Q_PROPERTY(QString LOW_QUALITY READ LOW_QUALITY CONSTANT)
    Q_PROPERTY(QString START_PUBLISH READ START_PUBLISH CONSTANT)
    Q_PROPERTY(QString PUBLISHER_MINIMIZE_HINT READ PUBLISHER_MINIMIZE_HINT CONSTANT)
    Q_PROPERTY(QString CHAT_MESSAGES_HINT READ CHAT_MESSAGES_HINT CONSTANT)
    Q_PROPERTY(QString USAGE_HINT READ USAGE_HINT CONSTANT)
    Q_PROPERTY(QString MONITOR_HINT READ MONITOR_HINT CONSTANT)
    Q_PROPERTY(QString SECURITY_PROMPT_HINT READ SECURITY_PROMPT_HINT CONSTANT)
    Q_PROPERTY(QString DELAY_HINT READ DELAY_HINT CONSTANT)
    Q_PROPERTY(QString STOP_PUBLISH READ STOP_PUBLISH CONSTANT)
    Q_PROPERTY(QString LAUNCH_PROGRAM READ LAUNCH_PROGRAM CONSTANT)

public:
    virtual QString ACTUAL_SIZE() const = 0;
    virtual QString FIT_PAGE() const = 0;
    virtual QString FOLLOW_CURSOR() const = 0;
    virtual QString FRAME_QUALITY() const = 0;
    virtual QString FRAME_RATE() const = 0;
    virtual QString VERY_HIGH_QUALITY() const = 0;
    virtual QString HIGH_QUALITY() const = 0;
    virtual QString MEDIUM_QUALITY() const = 0;
    virtual QString LOW_QUALITY() const = 0;
    virtual QString START_PUBLISH() const = 0;
    virtual QString PUBLISHER_MINIMIZE_HINT() const = 0;
    virtual QString CHAT_MESSAGES_HINT() const = 0;
    virtual QString USAGE_HINT() const = 0;
    virtual QString MONITOR_HINT() const = 0;
    virtual QString SECURITY_PROMPT_HINT() const = 0;
    /// The viewer's hint: the named participant's screen will show in a separate window.
    Q_INVOKABLE virtual QString VIEWER_HINT(const QString &publisherName) const = 0;
    virtual QString DELAY_HINT() const = 0;
    virtual QString STOP_PUBLISH() const = 0;
    /// The web notice's message: screens are shared and viewed in the desktop edition of that
    /// version; canLaunch tells whether it can be started from the browser.
    Q_INVOKABLE virtual QString BROWSER_HINT(const QString &version, bool canLaunch) const = 0;
    virtual QString LAUNCH_PROGRAM() const = 0;

protected:
    using ILanguage::ILanguage;
};
