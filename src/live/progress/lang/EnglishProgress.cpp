/*
 * Builds the English progress labels by joining fixed text with the file name and, for page
 * conversion, a formatted page counter. Nothing is stored, so each call depends on its arguments
 * and the number formatter alone.
 */
#include "live/progress/lang/EnglishProgress.h"

QString EnglishProgress::CONVERSION_TO_PDF_MESSAGE(const QString &fileName, qint64, qint64) const
{
    return QStringLiteral("Converting ") + fileName + QStringLiteral("to pdf");
}

// With a total of 0 the text ends at the word "Page"; from 1 upwards the formatted done and total
// follow, separated by a slash.
QString EnglishProgress::CONVERSION_TO_SWF_MESSAGE(const QString &fileName, qint64 done, qint64 total) const
{
    QString text = QStringLiteral("Converting ") + fileName + QLatin1Char('\n') + QStringLiteral("to flash, Page");
    if (total > 0)
        text += SIMPLE_NUMBER_FORMATTER().format(double(done)) + QStringLiteral(" / ") +
                SIMPLE_NUMBER_FORMATTER().format(double(total));
    return text;
}

// English has no shape text, so the second label of an animated conversion becomes empty.
QString EnglishProgress::CONVERSION_TO_SWF_SHAPES_MESSAGE(const QString &, qint64, qint64) const
{
    return QString();
}

QString EnglishProgress::UPLOAD_MESSAGE(const QString &fileName) const
{
    return QStringLiteral("Uploading ") + fileName;
}

// Same words as ERROR(), so the label alone does not tell the two statuses apart.
QString EnglishProgress::NOT_FOUND() const
{
    return QStringLiteral("Convert Error");
}

QString EnglishProgress::WAITING() const
{
    return QStringLiteral("Waiting");
}

QString EnglishProgress::ERROR() const
{
    return QStringLiteral("Convert Error");
}

QString EnglishProgress::INITIALIZING() const
{
    return QStringLiteral("Initializing");
}

QString EnglishProgress::FINALIZING() const
{
    return QStringLiteral("Finalizing");
}

QString EnglishProgress::FINISHED() const
{
    return QStringLiteral("Done");
}

QString EnglishProgress::NOT_SUPPORTED() const
{
    return QStringLiteral("Not Supported");
}
