/*
 * Holds the whiteboard's wording for both languages in one place and turns it into the table that
 * texts() hands out. Each row ties a key to its English and then its Persian text, and the table
 * is built from the rows once, on first use.
 */
#include "presenter/whiteboard/lang/IWhiteboardLanguage.h"

namespace {

using K = IWhiteboardLanguage::Key;

// The column order is key, English, Persian; both texts have the same type, so the compiler does
// not notice a swap. STAMPIMAGE has nullptr in both columns but still keeps its row.
const TextRow<K> kRows[] = {
    {K::FIT_PAGE, u"Fit Width", u"انطباق عرض"},
    {K::FIT_WIDTH, u"Fit Page", u"انطباق کل"},
    {K::PAGE, u"Page", u"صفحه"},
    {K::ZOOM, u"Zoom", u"بزرگ نمایی"},
    {K::MOVE, u"Move", u"انتقال"},
    {K::SELECT, u"Select", u"انتخاب"},
    {K::LINE, u"Line", u"خط راست"},
    {K::RECTANGLE, u"Rectangle", u"مستطيل"},
    {K::CIRCLE, u"Ellipse", u"بيضي"},
    {K::FREEHAND, u"Freehand", u"دست نوشته"},
    {K::TEXT, u"Text", u"متن"},
    {K::STAMPIMAGE, nullptr, nullptr},
    {K::ERASER, u"Remove", u"حذف"},
    {K::WHITEPEN, u"Eraser", u"پاک کن"},
    {K::POINTER, u"Pointer", u"اشاره گر"},
    {K::ERROR, u"Error", u"خطا"},
    {K::NO_SHAPE_FILL, u"No Fill", u"فاقد زمینه"},
    {K::NO_SHAPE_BORDER, u"No Border", u"فاقد محیط"},
    {K::SHAPE_FILL_COLOR, u"Fill Color:", u"رنگ زمینه:"},
    {K::SHAPE_BORDER_COLOR, u"\u200cBorder Color:", u"رنگ محیط:"},
    {K::SHAPE_BORDER_WIDTH, u"Border Width:", u"ضخامت محیط:"},
    {K::LINE_WIDTH, u"Line Width:", u"ضخامت خط:"},
    {K::LINE_COLOR, u"Line Color:", u"رنگ خط:"},
    {K::HANDSHAPE_COLOR, u"Line Color:", u"رنگ قلم:"},
    {K::HANDSHAPE_WIDTH, u"Line Width:", u"ضخامت قلم:"},
    {K::ERASER_WIDTH, u"Eraser Width", u"ضخامت پاک کن"},
    {K::NEXT_PAGE, u"Next Page", u"صفحه بعد"},
    {K::BACK_PAGE, u"Previous Page", u"صفحه قبل"},
    {K::NEXT_STEP, u"", u"افکت بعد"},
    {K::BACK_STEP, u"", u"افکت قبل"},
    {K::ROTATE_CLOCKWISE, u"", u"چرخش ساعتگرد"},
    {K::ROTATE_COUNTER_CLOCKWISE, u"", u"چرخش پادساعتگرد"},
};

} // namespace

const TextTable &IWhiteboardLanguage::texts()
{
    // A function-local static is built on the first call, with thread-safe initialisation, and
    // lives until the program ends, so the returned reference stays valid for callers.
    static const TextTable table = TextTable::of<IWhiteboardLanguage>("whiteboard", kRows);
    return table;
}
