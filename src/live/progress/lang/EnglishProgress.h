/*
 * Declares the English side of the progress texts, each as an override that returns a finished
 * string. The messages about a document take its name, and the conversion ones also take counts,
 * which an implementation may ignore.
 */
#pragma once

#include "core/lang/EnglishLanguage.h"
#include "live/progress/lang/IProgressLanguage.h"

/// The conversion progress texts in English.
class EnglishProgress : public EnglishLanguage<IProgressLanguage>
{
    Q_OBJECT
public:
    using EnglishLanguage::EnglishLanguage;
    QString CONVERSION_TO_PDF_MESSAGE(const QString &fileName, qint64 done, qint64 total) const override;
    // The counts are pages; a total of 0 means the number is not known yet.
    QString CONVERSION_TO_SWF_MESSAGE(const QString &fileName, qint64 done, qint64 total) const override;
    QString CONVERSION_TO_SWF_SHAPES_MESSAGE(const QString &fileName, qint64 done, qint64 total) const override;
    QString UPLOAD_MESSAGE(const QString &fileName) const override;
    QString NOT_FOUND() const override;
    QString WAITING() const override;
    QString ERROR() const override;
    QString INITIALIZING() const override;
    QString FINALIZING() const override;
    QString FINISHED() const override;
    QString NOT_SUPPORTED() const override;
};
