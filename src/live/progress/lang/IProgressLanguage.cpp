/*
 * Keeps the progress texts of both languages in one table and fills their placeholders on request.
 * Fixed texts are looked up by key alone, while the methods here serve the texts that need a file
 * name or counts. The page message is put together from two rows, because its counter is optional.
 */
#include "live/progress/lang/IProgressLanguage.h"

namespace {

using K = IProgressLanguage::Key;

// Each row is a key, the English text and the Persian text. %1 and %2 take the arguments in the
// order the methods pass them, so a translation may move a placeholder but not renumber it.
const TextRow<K> kRows[] = {
    {K::NOT_FOUND, u"Convert Error",
     u"فایل مورد نظر پیدا نشد، لطفا از وجود فایل در قسمت محتوای کلاس مطمئن شوید، در صورت حل نشدن "
     u"مشکل با پشتیبانی تماس بگیرید"},
    {K::WAITING, u"Waiting", u"انتظار در صف"},
    {K::ERROR, u"Convert Error", u"خطا در تبدیل فایل\nلطفا با بخش پشتیبانی تماس بگیرید"},
    {K::INITIALIZING, u"Initializing", u"آماده سازی اولیه"},
    {K::FINALIZING, u"Finalizing", u"در حال نهایی سازی فایل تبدیل شده"},
    {K::FINISHED, u"Done", u"انجام شد"},
    {K::NOT_SUPPORTED, u"Not Supported", u"فایل مورد نظر قابل تبدیل نیست"},
    {K::CONVERSION_TO_PDF_MESSAGE, u"Converting %1to pdf", u"در حال تبدیل فایل %1 به pdf"},
    {K::CONVERSION_TO_SWF_MESSAGE, u"Converting %1\nto flash, Page", u"در حال تبدیل فایل %1\nبه فلش، صفحه "},
    {K::PAGE_OF_PAGES, u"%1 / %2", u"%1 از %2"},
    {K::CONVERSION_TO_SWF_SHAPES_MESSAGE, nullptr, u"شکل %1 از %2"},
    {K::UPLOAD_MESSAGE, u"Uploading %1", u"در حال ارسال فایل %1"},
};

} // namespace

const TextTable &IProgressLanguage::texts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TextTable table = TextTable::of<IProgressLanguage>("progress", kRows);
    return table;
}

QString IProgressLanguage::CONVERSION_TO_PDF_MESSAGE(const QString &fileName, qint64, qint64) const
{
    return TextTable::fill(text(Key::CONVERSION_TO_PDF_MESSAGE), {fileName});
}

QString IProgressLanguage::CONVERSION_TO_SWF_MESSAGE(const QString &fileName, qint64 done, qint64 total) const
{
    QString message = TextTable::fill(text(Key::CONVERSION_TO_SWF_MESSAGE), {fileName});
    // A total of 0 leaves the counter out; 3 of 10 appends the PAGE_OF_PAGES row filled with those
    // two numbers.
    if (total > 0)
        message += TextTable::fill(text(Key::PAGE_OF_PAGES), {number(double(done)), number(double(total))});
    return message;
}

// The file name is not used, and unlike the page counter this text is filled even when the total
// is 0.
QString IProgressLanguage::CONVERSION_TO_SWF_SHAPES_MESSAGE(const QString &, qint64 done, qint64 total) const
{
    return TextTable::fill(text(Key::CONVERSION_TO_SWF_SHAPES_MESSAGE), {number(double(done)), number(double(total))});
}

QString IProgressLanguage::UPLOAD_MESSAGE(const QString &fileName) const
{
    return TextTable::fill(text(Key::UPLOAD_MESSAGE), {fileName});
}
