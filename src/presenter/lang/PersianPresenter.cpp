/*
 * Returns the Persian wording of the presenter area, one getter for each text. The getters keep no
 * state and, with one exception, return a fixed string; the exception asks at each call whether
 * the program runs on a phone. QStringLiteral lays the string data out at compile time, so a call
 * does not convert or copy the characters.
 */
#include "presenter/lang/PersianPresenter.h"

#include "core/model/GlobalModel.h"

QString PersianPresenter::BLANK_BACKGROUND() const
{
    return QStringLiteral("تخته سفید");
}

QString PersianPresenter::LIVE_VIDEO_BACKGROUND() const
{
    return QStringLiteral("ویدیوی کاربر");
}

QString PersianPresenter::LIVE_VIDEO_DESC() const
{
    return QStringLiteral("انتشار ویدیوی دوربین کاربران در صفحه محتوا، در ابعاد بزرگ");
}

QString PersianPresenter::DESKSHARE() const
{
    return QStringLiteral("نمایشگر");
}

// Has the same wording as DESKSHARE but remains a separate text, so either can be reworded without
// touching the other.
QString PersianPresenter::SHARED_DESKTOP() const
{
    return QStringLiteral("نمایشگر");
}

QString PersianPresenter::SIMPLE_FILE_BACKGROUND() const
{
    // The trailing space is part of the returned text, so a comparison with the trimmed wording
    // would fail.
    return QStringLiteral("فایل محتوا ");
}

QString PersianPresenter::ANIMATED_FILE_BACKGROUND() const
{
    return QStringLiteral("فایل محتوا - دارای انیمیشن (آزمایشی)");
}

QString PersianPresenter::BLANK_BACKGROUND_DESC() const
{
    return QStringLiteral("تخته سفید کلاس فاقد اسلاید");
}

QString PersianPresenter::SIMPLE_BACKGROUND_DESC() const
{
    // The phone gets just the list of file formats; the longer text repeats that list and adds
    // advice on saving and uploading the file.
    if (GlobalModel::isMobile())
        return QStringLiteral("فایل های PDF، Word، Excel و PowerPoint. ");
    // Adjacent literals are joined into one string, so each piece has to end with its own space or
    // the words at the seam would run together.
    return QStringLiteral(
        "فایل های PDF، Word، Excel و PowerPoint. به منظور نمایش سریعتر و دقیق تر، توصیه می شود که فایل خود را تنها با "
        "استفاده از آفیس 2010 یا بالاتر در فرمت pdf .ذخیره کرده و سپس ارسال کنید. در صورت عدم دسترسی، فایل آفیس را "
        "آپلود کنید و از تبدیل فایل خود با ابزارهای متفرقه خودداری نمایید");
}

QString PersianPresenter::ANIMATED_BACKGROUND_DESC() const
{
    // The \n is a real line break in the text and puts the note about conversion on a line of its
    // own.
    return QStringLiteral("تنها اسلایدهای PowerPoint حاوی افکت ها و انیمیشن های آموزشی\nنکته:تبدیل محتوا به این روش، "
                          "نسبت به محتوای ساده زمان بر تر است، در ضمن، به دلیل آزمایشی بودن این مبدل محتوا، فایل نمایش "
                          "داده شده در کلاس دارای لوگو در گوشه پایین سمت چپ تصویر خواهد بود.");
}

QString PersianPresenter::DESKSHARE_DESC() const
{
    return QStringLiteral("اشتراک گذاری نمایشگر در قالب ویدئو، این روش برای مواردی مانند آموزش نرم افزار مناسب است و "
                          "نسبت به سایر روش ها پهنای باند بیشتری اشغال می کند");
}

QString PersianPresenter::PRESENTER_WARNINGS() const
{
    return QStringLiteral(
        "توصیه مهم: در صورتی که فایل محتوای مورد نظر حاوی انیمیشن های ضروری نباشد، بهترین و سریع ترین راه اشتراک گذاری "
        "فایل این است که فایل خود را در قالب PDF ذخیره نموده و سپس با استفاده از محتوای ساده در کلاس به اشتراک "
        "بگذارید.\nابزارهای تخته کلاس در هر سه محیط قابل استفاده خواهند بود");
}

QString PersianPresenter::WHAT_DO_YOU_WANT_TO_SHARE() const
{
    return QStringLiteral("چه چیزی را در کلاس به اشتراک می گذارید؟");
}

QString PersianPresenter::WHITEBOARD() const
{
    return QStringLiteral("تخته سفید");
}

QString PersianPresenter::ADD_PANEL() const
{
    return QStringLiteral("افزودن نما");
}

QString PersianPresenter::NEW_PANEL() const
{
    return QStringLiteral("نمای جدید");
}

QString PersianPresenter::OPEN_TAB_HINT() const
{
    // The quoted words are the ADD_PANEL caption; the two must be changed together, or the hint
    // names a button the user cannot find.
    return QStringLiteral("برای شروع، بر روی دکمه «افزودن نما» کلیک کنید");
}

QString PersianPresenter::PRESENTER_PANEL() const
{
    return QStringLiteral("صفحه ارائه محتوا");
}

QString PersianPresenter::SHARE() const
{
    return QStringLiteral("اشتراک گذاری");
}

QString PersianPresenter::SYNC() const
{
    return QStringLiteral("همگامی");
}

QString PersianPresenter::CONTENT_FULL_SCREEN() const
{
    return QStringLiteral("محتوا تمام صفحه");
}

QString PersianPresenter::EXIT_CONTENT_FULL_SCREEN() const
{
    return QStringLiteral("عادی");
}

QString PersianPresenter::OPEN_TAB_HINT_MOBILE() const
{
    // Quotes the ADD_PANEL caption too, and breaks the line after telling the user which menu to
    // open.
    return QStringLiteral("برای شروع،در منوی سمت راست\nبر روی دکمه «افزودن نما» بزنید");
}
