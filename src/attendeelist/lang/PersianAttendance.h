#pragma once

#include "attendeelist/lang/IAttendanceLanguage.h"
#include "core/lang/PersianLanguage.h"

/// The attendance texts in Persian (right to left), the ones shown.
class PersianAttendance : public PersianLanguage<IAttendanceLanguage>
{
    Q_OBJECT

public:
    using PersianLanguage::PersianLanguage;

    QString AGREE() const override;
    QString DISAGREE() const override;
    QString RAISE_HAND() const override;
    QString BAD_VOICE() const override;
    QString HAPPY() const override;
    QString SAD() const override;
    QString APPLAUSE() const override;
    QString INVISIBLE() const override;
    QString REMOVE_STATUS() const override;
    QString SHARE_YOUR_STATUS() const override;
    QString GRANTS() const override;
    QString MICROPHONE() const override;
    QString WEBCAM() const override;
    QString CONTENT() const override;
    QString NOTE() const override;
    QString CHAT() const override;
    QString KICK_OUT_TITLE() const override;
    QString KICK_OUT() const override;
    QString BLOCK_USER() const override;
    QString USER_SETTING_TITLE() const override;
    QString SETTINGS() const override;
    QString ATTENDEES() const override;
    QString PERSONS() const override;
    QString SETTINGS_AND_PERMISSIONS() const override;
    QString PUBLISHERS() const override;
};
