#pragma once

#include "core/lang/ILanguage.h"

/// The media area's texts: the publish choices and their failures, the receive and settings
/// captions and the camera-quality choices.
class IMediaLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString TO_PUBLISH READ TO_PUBLISH CONSTANT)
    Q_PROPERTY(QString PUBLISH_AUDIO READ PUBLISH_AUDIO CONSTANT)
    Q_PROPERTY(QString PUBLISH_VIDEO READ PUBLISH_VIDEO CONSTANT)
    Q_PROPERTY(QString CAM_NOT_FOUND READ CAM_NOT_FOUND CONSTANT)
    Q_PROPERTY(QString MIC_NOT_FOUND READ MIC_NOT_FOUND CONSTANT)
    Q_PROPERTY(QString PUBLISH_FAILED READ PUBLISH_FAILED CONSTANT)
    Q_PROPERTY(QString STOP_PUBLISH READ STOP_PUBLISH CONSTANT)
    Q_PROPERTY(QString RECEIVE_VIDEO READ RECEIVE_VIDEO CONSTANT)
    Q_PROPERTY(QString STOP_RECEIVE_VIDEO READ STOP_RECEIVE_VIDEO CONSTANT)
    Q_PROPERTY(QString TERIBUN READ TERIBUN CONSTANT)
    Q_PROPERTY(QString PUBLISH_HINT READ PUBLISH_HINT CONSTANT)
    Q_PROPERTY(QString SELECT_MIC READ SELECT_MIC CONSTANT)
    Q_PROPERTY(QString SELECT_CAM READ SELECT_CAM CONSTANT)
    Q_PROPERTY(QString MIC_VOLUME READ MIC_VOLUME CONSTANT)
    Q_PROPERTY(QString MIC_LOOPBACK READ MIC_LOOPBACK CONSTANT)
    Q_PROPERTY(QString CAM_QUALITY READ CAM_QUALITY CONSTANT)
    Q_PROPERTY(QString NO_MIC READ NO_MIC CONSTANT)
    Q_PROPERTY(QString NO_CAM READ NO_CAM CONSTANT)
    Q_PROPERTY(QString LOW_QUALITY READ LOW_QUALITY CONSTANT)
    Q_PROPERTY(QString MEDIUM_QUALITY READ MEDIUM_QUALITY CONSTANT)
    Q_PROPERTY(QString HIGH_QUALITY READ HIGH_QUALITY CONSTANT)
    Q_PROPERTY(QString HD_QUALITY READ HD_QUALITY CONSTANT)

public:
    virtual QString TO_PUBLISH() const = 0;
    virtual QString PUBLISH_AUDIO() const = 0;
    virtual QString PUBLISH_VIDEO() const = 0;
    virtual QString CAM_NOT_FOUND() const = 0;
    virtual QString MIC_NOT_FOUND() const = 0;
    virtual QString PUBLISH_FAILED() const = 0;
    virtual QString STOP_PUBLISH() const = 0;
    virtual QString RECEIVE_VIDEO() const = 0;
    virtual QString STOP_RECEIVE_VIDEO() const = 0;
    virtual QString TERIBUN() const = 0;
    virtual QString PUBLISH_HINT() const = 0;
    virtual QString SELECT_MIC() const = 0;
    virtual QString SELECT_CAM() const = 0;
    virtual QString MIC_VOLUME() const = 0;
    virtual QString MIC_LOOPBACK() const = 0;
    virtual QString CAM_QUALITY() const = 0;
    virtual QString NO_MIC() const = 0;
    virtual QString NO_CAM() const = 0;
    virtual QString LOW_QUALITY() const = 0;
    virtual QString MEDIUM_QUALITY() const = 0;
    virtual QString HIGH_QUALITY() const = 0;
    virtual QString HD_QUALITY() const = 0;
    /// The sentence that a participant is not publishing.
    Q_INVOKABLE virtual QString NO_PUPLISH(const QString &name) const = 0;

protected:
    using ILanguage::ILanguage;
};
