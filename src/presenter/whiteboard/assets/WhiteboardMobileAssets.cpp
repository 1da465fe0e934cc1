#include "presenter/whiteboard/assets/WhiteboardMobileAssets.h"

#include "core/assets/MobileAssetsFactory.h"
#include "core/lang/ILanguage.h"
#include "core/model/GlobalModel.h"

void WhiteboardMobileAssets::install()
{
    MobileAssetsFactory::installMaker<IWhiteboardAssets>([] { return std::make_shared<WhiteboardMobileAssets>(); });
}

bool WhiteboardMobileAssets::rightToLeft()
{
    const ILanguage *lang = GlobalModel::getInstance()->lang();
    return lang && lang->DIRECTION() == QLatin1String("rtl");
}

QUrl WhiteboardMobileAssets::icon(const char *name)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Whiteboard/assets/icons/") + QLatin1String(name) + QStringLiteral(".svg"));
}

QUrl WhiteboardMobileAssets::BACK_ICON() const
{
    return icon(rightToLeft() ? "next" : "back");
}

QUrl WhiteboardMobileAssets::BACK_STEP_ICON() const
{
    return icon(rightToLeft() ? "next_step" : "back_step");
}

QUrl WhiteboardMobileAssets::FIT_PAGE_ICON() const
{
    return icon("fit_page");
}

QUrl WhiteboardMobileAssets::FIT_WIDTH_ICON() const
{
    return icon("fit_width");
}

QUrl WhiteboardMobileAssets::NEXT_ICON() const
{
    return icon(rightToLeft() ? "back" : "next");
}

QUrl WhiteboardMobileAssets::NEXT_STEP_ICON() const
{
    return icon(rightToLeft() ? "back_step" : "next_step");
}

QUrl WhiteboardMobileAssets::SELECT_ICON() const
{
    return icon("select");
}

QUrl WhiteboardMobileAssets::SHARE_POINTER_ICON() const
{
    return icon("share_pointer");
}

QUrl WhiteboardMobileAssets::LINE_ICON() const
{
    return icon("line");
}

QUrl WhiteboardMobileAssets::RECT_ICON() const
{
    return icon("rect");
}

QUrl WhiteboardMobileAssets::CIRCLE_ICON() const
{
    return icon("circle");
}

QUrl WhiteboardMobileAssets::HANDSHAPE_ICON() const
{
    return icon("handshape");
}

QUrl WhiteboardMobileAssets::TEXT_ICON() const
{
    return icon("text");
}

QUrl WhiteboardMobileAssets::WHITE_PEN_ICON() const
{
    return icon("white_pen");
}

QUrl WhiteboardMobileAssets::ERASER_ICON() const
{
    return icon("eraser");
}

QUrl WhiteboardMobileAssets::BACKGROUNG() const
{
    return icon("backgroung");
}

QUrl WhiteboardMobileAssets::ROTATE_CLOCKWISE() const
{
    return icon("rotate_clockwise");
}

QUrl WhiteboardMobileAssets::ROTATE_COUNTER_CLOCKWISE() const
{
    return icon("rotate_counter_clockwise");
}

QUrl WhiteboardMobileAssets::ZOOM_IN_ICON() const
{
    return icon("zoom_in");
}

QUrl WhiteboardMobileAssets::ZOOM_OUT_ICON() const
{
    return icon("zoom_out");
}

QUrl WhiteboardMobileAssets::MOVE_ICON() const
{
    return icon("move");
}

QUrl WhiteboardMobileAssets::PAINT_TOOL_ICON() const
{
    return icon("paint_tool");
}
