/*
 * Supplies the presenter area's wording in English and Persian from one table of rows, each
 * holding a key, the English text and the Persian text. The static table is built from those rows
 * on first use and handed out by reference, and the getters look their text up in it by key. One
 * getter is written by hand because it chooses between two keys, depending on whether the program
 * runs on a phone.
 */
#include "presenter/lang/IPresenterLanguage.h"

#include "core/model/GlobalModel.h"

namespace {

using K = IPresenterLanguage::Key;

// Each row names its key because the order here differs from the key list in the header:
// SIMPLE_BACKGROUND_DESC is ninth there and next to last here. A nullptr marks a text with no
// English wording. OPEN_TAB_HINT quotes the ADD_PANEL caption, so a change to that caption has to
// be repeated in the hint.
const TextRow<K> kRows[] = {
    {K::BLANK_BACKGROUND, u"Whiteboard", u"تخته سفید"},
    {K::LIVE_VIDEO_BACKGROUND, u"User Camera", u"ویدیوی کاربر"},
    {K::LIVE_VIDEO_DESC, nullptr, u"انتشار ویدیوی دوربین کاربران در صفحه محتوا، در ابعاد بزرگ"},
    {K::DESKSHARE, u"Screen", u"نمایشگر"},
    {K::SHARED_DESKTOP, u"Screen", u"نمایشگر"},
    {K::SIMPLE_FILE_BACKGROUND, u"Slide", u"فایل محتوا "},
    {K::ANIMATED_FILE_BACKGROUND, nullptr, u"فایل محتوا - دارای انیمیشن (آزمایشی)"},
    {K::BLANK_BACKGROUND_DESC, nullptr, u"تخته سفید کلاس فاقد اسلاید"},
    {K::ANIMATED_BACKGROUND_DESC, nullptr,
     u"تنها اسلایدهای PowerPoint حاوی افکت ها و انیمیشن های آموزشی\nنکته:تبدیل محتوا به این روش، "
     u"نسبت به محتوای ساده زمان بر تر است، در ضمن، به دلیل آزمایشی بودن این مبدل محتوا، فایل نمایش "
     u"داده شده در کلاس دارای لوگو در گوشه پایین سمت چپ تصویر خواهد بود."},
    {K::DESKSHARE_DESC, nullptr,
     u"اشتراک گذاری نمایشگر در قالب ویدئو، این روش برای مواردی مانند آموزش نرم افزار مناسب است و "
     u"نسبت به سایر روش ها پهنای باند بیشتری اشغال می کند"},
    {K::PRESENTER_WARNINGS, nullptr,
     u"توصیه مهم: در صورتی که فایل محتوای مورد نظر حاوی انیمیشن های ضروری نباشد، بهترین و سریع ترین راه اشتراک گذاری "
     u"فایل این است که فایل خود را در قالب PDF ذخیره نموده و سپس با استفاده از محتوای ساده در کلاس به اشتراک "
     u"بگذارید.\nابزارهای تخته کلاس در هر سه محیط قابل استفاده خواهند بود"},
    {K::WHAT_DO_YOU_WANT_TO_SHARE, u"Select Tab Content", u"چه چیزی را در کلاس به اشتراک می گذارید؟"},
    {K::WHITEBOARD, u"Whiteboard", u"تخته سفید"},
    {K::ADD_PANEL, u"Add Tab", u"افزودن نما"},
    {K::NEW_PANEL, u"New Tab", u"نمای جدید"},
    {K::OPEN_TAB_HINT, u"Click \"Add Tab\" to begin", u"برای شروع، بر روی دکمه «افزودن نما» کلیک کنید"},
    {K::PRESENTER_PANEL, u"Presenter Panel", u"صفحه ارائه محتوا"},
    {K::SHARE, u"Share", u"اشتراک گذاری"},
    {K::SYNC, u"Sync", u"همگامی"},
    {K::CONTENT_FULL_SCREEN, u"Full Screen", u"محتوا تمام صفحه"},
    {K::EXIT_CONTENT_FULL_SCREEN, u"Normal", u"عادی"},
    {K::OPEN_TAB_HINT_MOBILE, u"Tap \"Add Panel\" to begin",
     u"برای شروع،در منوی سمت راست\nبر روی دکمه «افزودن نما» بزنید"},
    {K::SIMPLE_BACKGROUND_DESC, nullptr,
     u"فایل های PDF، Word، Excel و PowerPoint. به منظور نمایش سریعتر و دقیق تر، توصیه می شود که فایل خود را تنها با "
     u"استفاده از آفیس 2010 یا بالاتر در فرمت pdf .ذخیره کرده و سپس ارسال کنید. در صورت عدم دسترسی، فایل آفیس را "
     u"آپلود کنید و از تبدیل فایل خود با ابزارهای متفرقه خودداری نمایید"},
    {K::SIMPLE_BACKGROUND_DESC_MOBILE, nullptr, u"فایل های PDF، Word، Excel و PowerPoint. "},
};

} // namespace

const TextTable &IPresenterLanguage::texts()
{
    // A function-local static is built once, at the first call, and lives until the program ends,
    // so the returned reference stays valid for callers.
    static const TextTable table = TextTable::of<IPresenterLanguage>("presenter", kRows);
    return table;
}

QString IPresenterLanguage::SIMPLE_BACKGROUND_DESC() const
{
    // Both keys have their own row. In Persian the phone row lists just the file formats, while
    // the other adds advice on preparing the file.
    return text(GlobalModel::isMobile() ? Key::SIMPLE_BACKGROUND_DESC_MOBILE : Key::SIMPLE_BACKGROUND_DESC);
}
