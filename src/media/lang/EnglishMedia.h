/*
 * Declares the English side of the media texts as one override per caption, so that callers
 * holding an IMediaLanguage need not know which language they show. The texts themselves are in
 * the source file.
 */
#pragma once

#include "core/lang/EnglishLanguage.h"
#include "media/lang/IMediaLanguage.h"

/// The media texts in English (left to right), used when the build language is "en".
class EnglishMedia : public EnglishLanguage<IMediaLanguage>
{
    Q_OBJECT

public:
    using EnglishLanguage::EnglishLanguage;

    QString TO_PUBLISH() const override;
    QString PUBLISH_AUDIO() const override;
    QString PUBLISH_VIDEO() const override;
    QString CAM_NOT_FOUND() const override;
    QString MIC_NOT_FOUND() const override;
    QString PUBLISH_FAILED() const override;
    QString STOP_PUBLISH() const override;
    QString RECEIVE_VIDEO() const override;
    QString STOP_RECEIVE_VIDEO() const override;
    QString TERIBUN() const override;
    QString PUBLISH_HINT() const override;
    QString SELECT_MIC() const override;
    QString SELECT_CAM() const override;
    QString MIC_VOLUME() const override;
    QString MIC_LOOPBACK() const override;
    QString CAM_QUALITY() const override;
    QString NO_MIC() const override;
    QString NO_CAM() const override;
    // The four quality captions describe presets 0 to 3 of CameraDelegate in that order.
    QString LOW_QUALITY() const override;
    QString MEDIUM_QUALITY() const override;
    QString HIGH_QUALITY() const override;
    QString HD_QUALITY() const override;
    // The one text that takes an argument, since the participant's name is part of the sentence.
    QString NO_PUPLISH(const QString &name) const override;
};
