#pragma once

#include "core/lang/ILanguage.h"

/// The conversion progress texts.
class IProgressLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString NOT_FOUND READ NOT_FOUND CONSTANT)
    Q_PROPERTY(QString WAITING READ WAITING CONSTANT)
    Q_PROPERTY(QString ERROR READ ERROR CONSTANT)
    Q_PROPERTY(QString INITIALIZING READ INITIALIZING CONSTANT)
    Q_PROPERTY(QString FINALIZING READ FINALIZING CONSTANT)
    Q_PROPERTY(QString FINISHED READ FINISHED CONSTANT)
    Q_PROPERTY(QString NOT_SUPPORTED READ NOT_SUPPORTED CONSTANT)

public:
    virtual QString CONVERSION_TO_PDF_MESSAGE(const QString &fileName, qint64 done, qint64 total) const = 0;
    virtual QString CONVERSION_TO_SWF_MESSAGE(const QString &fileName, qint64 done, qint64 total) const = 0;
    virtual QString CONVERSION_TO_SWF_SHAPES_MESSAGE(const QString &fileName, qint64 done, qint64 total) const = 0;
    virtual QString UPLOAD_MESSAGE(const QString &fileName) const = 0;
    virtual QString NOT_FOUND() const = 0;
    virtual QString WAITING() const = 0;
    virtual QString ERROR() const = 0;
    virtual QString INITIALIZING() const = 0;
    virtual QString FINALIZING() const = 0;
    virtual QString FINISHED() const = 0;
    virtual QString NOT_SUPPORTED() const = 0;

protected:
    using ILanguage::ILanguage;
};
