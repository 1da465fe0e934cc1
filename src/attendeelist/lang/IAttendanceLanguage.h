#pragma once

#include "core/lang/ILanguage.h"

/// The attendance area's texts: the status captions, the attendee list, its permission dialogs
/// and the publishers strips. SHARE_YOUR_STATUS has a short form on phones.
class IAttendanceLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString AGREE READ AGREE CONSTANT)
    Q_PROPERTY(QString DISAGREE READ DISAGREE CONSTANT)
    Q_PROPERTY(QString RAISE_HAND READ RAISE_HAND CONSTANT)
    Q_PROPERTY(QString BAD_VOICE READ BAD_VOICE CONSTANT)
    Q_PROPERTY(QString HAPPY READ HAPPY CONSTANT)
    Q_PROPERTY(QString SAD READ SAD CONSTANT)
    Q_PROPERTY(QString APPLAUSE READ APPLAUSE CONSTANT)
    Q_PROPERTY(QString INVISIBLE READ INVISIBLE CONSTANT)
    Q_PROPERTY(QString REMOVE_STATUS READ REMOVE_STATUS CONSTANT)
    Q_PROPERTY(QString SHARE_YOUR_STATUS READ SHARE_YOUR_STATUS CONSTANT)
    Q_PROPERTY(QString GRANTS READ GRANTS CONSTANT)
    Q_PROPERTY(QString MICROPHONE READ MICROPHONE CONSTANT)
    Q_PROPERTY(QString WEBCAM READ WEBCAM CONSTANT)
    Q_PROPERTY(QString CONTENT READ CONTENT CONSTANT)
    Q_PROPERTY(QString NOTE READ NOTE CONSTANT)
    Q_PROPERTY(QString CHAT READ CHAT CONSTANT)
    Q_PROPERTY(QString KICK_OUT_TITLE READ KICK_OUT_TITLE CONSTANT)
    Q_PROPERTY(QString KICK_OUT READ KICK_OUT CONSTANT)
    Q_PROPERTY(QString BLOCK_USER READ BLOCK_USER CONSTANT)
    Q_PROPERTY(QString USER_SETTING_TITLE READ USER_SETTING_TITLE CONSTANT)
    Q_PROPERTY(QString SETTINGS READ SETTINGS CONSTANT)
    Q_PROPERTY(QString ATTENDEES READ ATTENDEES CONSTANT)
    Q_PROPERTY(QString PERSONS READ PERSONS CONSTANT)
    Q_PROPERTY(QString SETTINGS_AND_PERMISSIONS READ SETTINGS_AND_PERMISSIONS CONSTANT)
    Q_PROPERTY(QString PUBLISHERS READ PUBLISHERS CONSTANT)

public:
    virtual QString AGREE() const = 0;
    virtual QString DISAGREE() const = 0;
    virtual QString RAISE_HAND() const = 0;
    virtual QString BAD_VOICE() const = 0;
    virtual QString HAPPY() const = 0;
    virtual QString SAD() const = 0;
    virtual QString APPLAUSE() const = 0;
    virtual QString INVISIBLE() const = 0;
    virtual QString REMOVE_STATUS() const = 0;
    virtual QString SHARE_YOUR_STATUS() const = 0;
    virtual QString GRANTS() const = 0;
    virtual QString MICROPHONE() const = 0;
    virtual QString WEBCAM() const = 0;
    virtual QString CONTENT() const = 0;
    virtual QString NOTE() const = 0;
    virtual QString CHAT() const = 0;
    virtual QString KICK_OUT_TITLE() const = 0;
    virtual QString KICK_OUT() const = 0;
    virtual QString BLOCK_USER() const = 0;
    virtual QString USER_SETTING_TITLE() const = 0;
    virtual QString SETTINGS() const = 0;
    virtual QString ATTENDEES() const = 0;
    virtual QString PERSONS() const = 0;
    virtual QString SETTINGS_AND_PERMISSIONS() const = 0;
    virtual QString PUBLISHERS() const = 0;

protected:
    using ILanguage::ILanguage;
};
