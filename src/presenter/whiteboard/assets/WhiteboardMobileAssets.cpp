#include "presenter/whiteboard/assets/WhiteboardMobileAssets.h"

#include "core/assets/MobileAssetsFactory.h"
#include "core/lang/ILanguage.h"
#include "core/model/GlobalModel.h"

namespace {

using K = IWhiteboardAssets::Key;

const IconRow<K> kRows[] = {
    {K::BACK_ICON, "back.svg"},
    {K::BACK_STEP_ICON, "back_step.svg"},
    {K::FIT_PAGE_ICON, "fit_page.svg"},
    {K::FIT_WIDTH_ICON, "fit_width.svg"},
    {K::NEXT_ICON, "next.svg"},
    {K::NEXT_STEP_ICON, "next_step.svg"},
    {K::SELECT_ICON, "select.svg"},
    {K::SHARE_POINTER_ICON, "share_pointer.svg"},
    {K::LINE_ICON, "line.svg"},
    {K::RECT_ICON, "rect.svg"},
    {K::CIRCLE_ICON, "circle.svg"},
    {K::HANDSHAPE_ICON, "handshape.svg"},
    {K::TEXT_ICON, "text.svg"},
    {K::WHITE_PEN_ICON, "white_pen.svg"},
    {K::ERASER_ICON, "eraser.svg"},
    {K::BACKGROUNG, "backgroung.svg"},
    {K::ROTATE_CLOCKWISE, "rotate_clockwise.svg"},
    {K::ROTATE_COUNTER_CLOCKWISE, "rotate_counter_clockwise.svg"},
    {K::ZOOM_IN_ICON, "zoom_in.svg"},
    {K::ZOOM_OUT_ICON, "zoom_out.svg"},
    {K::MOVE_ICON, "move.svg"},
    {K::PAINT_TOOL_ICON, "paint_tool.svg"},
};

} // namespace

WhiteboardMobileAssets::WhiteboardMobileAssets(QObject *parent)
    : IWhiteboardAssets(
          IconTable::of<IWhiteboardAssets>("whiteboard icons", "qrc:/qt/qml/Ozo/Whiteboard/assets/icons/", kRows),
          parent)
{
}

void WhiteboardMobileAssets::install()
{
    MobileAssetsFactory::installMaker<IWhiteboardAssets>([] { return std::make_shared<WhiteboardMobileAssets>(); });
}

bool IWhiteboardAssets::rightToLeft()
{
    const ILanguage *lang = GlobalModel::getInstance()->lang();
    return lang && lang->DIRECTION() == QLatin1String("rtl");
}
