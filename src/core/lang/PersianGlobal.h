#pragma once

#include "core/lang/IGlobalLanguage.h"
#include "core/lang/PersianLanguage.h"

/// The session-wide texts in Persian, the ones shown.
class PersianGlobal : public PersianLanguage<IGlobalLanguage>
{
    Q_OBJECT

public:
    using PersianLanguage::PersianLanguage;

    QString FAILED_TO_GET_CONFIGURATION() const override;
    QString FAILED_TO_GET_SESSION_INFO() const override;
    QString FAILED_TO_FINISH_CLASS() const override;
    QString ELAPSED_TIME() const override;
    QString ATTENDANCE_TIME() const override;
    QString ERROR() const override;
    QString YES() const override;
    QString NO() const override;
    QString OK() const override;
    QString CANCEL() const override;
    QString UPLOAD_FILE_FROM_COMPUTER() const override;
    QString FINISH_CLASS() const override;
    QString FINISH_CLASS_WARNING() const override;
    QString PLEASE_WAIT() const override;
    QString SHARE_SCREEN() const override;
    QString EXIT() const override;
    QString PRESENTATION_LAYOUT() const override;
    QString LOBBY_LAYOUT() const override;
    QString HOST_PRIVILEDGE() const override;
    QString COURSE_CODE() const override;
    QString GROUP() const override;
    QString TEACHER() const override;
    QString STATUS() const override;
    QString ENTER() const override;
    QString NO_RUNNING_SESSION() const override;
    QString GRANT_ALL() const override;
    QString REVOKE_ALL() const override;
    QString NO_CHANGE() const override;
    QString DASHBOARD() const override;
    QString MOVE() const override;
};
