/*
 * Builds the Persian progress labels, joining fixed phrases with the file name and with counts
 * passed through the number formatter. The spaces around the inserted parts belong to the fixed
 * phrases, so they must be kept when a text is edited.
 */
#include "live/progress/lang/PersianProgress.h"

// The counts are ignored, so this label stays the same while the conversion to PDF advances.
QString PersianProgress::CONVERSION_TO_PDF_MESSAGE(const QString &fileName, qint64, qint64) const
{
    return QStringLiteral("در حال تبدیل فایل ") + fileName + QStringLiteral(" به pdf");
}

// The text ends in a space so that the page counter can follow directly. With a total of 0 the
// counter is left out and the label stops there.
QString PersianProgress::CONVERSION_TO_SWF_MESSAGE(const QString &fileName, qint64 done, qint64 total) const
{
    QString text = QStringLiteral("در حال تبدیل فایل ") + fileName + QLatin1Char('\n') + QStringLiteral("به فلش، صفحه ");
    if (total > 0)
        text += SIMPLE_NUMBER_FORMATTER().format(double(done)) + QStringLiteral(" از ") +
                SIMPLE_NUMBER_FORMATTER().format(double(total));
    return text;
}

// Has no check for a total of 0, so both numbers are present whenever it is called; the file name
// is not used.
QString PersianProgress::CONVERSION_TO_SWF_SHAPES_MESSAGE(const QString &, qint64 done, qint64 total) const
{
    return QStringLiteral("شکل ") + SIMPLE_NUMBER_FORMATTER().format(double(done)) + QStringLiteral(" از ") +
           SIMPLE_NUMBER_FORMATTER().format(double(total));
}

QString PersianProgress::UPLOAD_MESSAGE(const QString &fileName) const
{
    return QStringLiteral("در حال ارسال فایل ") + fileName;
}

QString PersianProgress::NOT_FOUND() const
{
    return QStringLiteral("فایل مورد نظر پیدا نشد، لطفا از وجود فایل در قسمت محتوای کلاس مطمئن شوید، در صورت حل نشدن "
                          "مشکل با پشتیبانی تماس بگیرید");
}

QString PersianProgress::WAITING() const
{
    return QStringLiteral("انتظار در صف");
}

// The line feed splits the label in two: the failure first, then the advice to contact support.
QString PersianProgress::ERROR() const
{
    return QStringLiteral("خطا در تبدیل فایل") + QLatin1Char('\n') + QStringLiteral("لطفا با بخش پشتیبانی تماس بگیرید");
}

QString PersianProgress::INITIALIZING() const
{
    return QStringLiteral("آماده سازی اولیه");
}

QString PersianProgress::FINALIZING() const
{
    return QStringLiteral("در حال نهایی سازی فایل تبدیل شده");
}

QString PersianProgress::FINISHED() const
{
    return QStringLiteral("انجام شد");
}

QString PersianProgress::NOT_SUPPORTED() const
{
    return QStringLiteral("فایل مورد نظر قابل تبدیل نیست");
}
