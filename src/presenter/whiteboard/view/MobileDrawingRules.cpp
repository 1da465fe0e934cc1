/*
 * Stateless rules and two actions that QML calls for the phone's drawing controls. The rules turn
 * a toggle press, a tool or a line width into the value to show or choose next, and the dialog
 * state is borrowed from the desktop menu rules so both bars name the same options. The actions
 * only send events, one for a chosen tool and one announcing the toolbar through the presenter
 * model.
 */
#include "presenter/whiteboard/view/MobileDrawingRules.h"

#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/whiteboard/event/ToolChangedEvent.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/view/MenuRules.h"

#include <QQmlEngine>
#include <cmath>
#include <limits>

MobileDrawingRules *MobileDrawingRules::create(QQmlEngine *, QJSEngine *)
{
    // The constructor is private, so QML gets its singleton here, and the engine then owns the
    // object.
    return new MobileDrawingRules;
}

int MobileDrawingRules::toolAfterToggle(int toggleTool, bool onAfterPress)
{
    if (onAfterPress)
        return toggleTool;
    return toggleTool == WhiteboardModel::MOVE ? WhiteboardModel::SELECT : WhiteboardModel::NO_TOOL;
}

bool MobileDrawingRules::hasPenOptions(int tool)
{
    switch (tool) {
    case WhiteboardModel::LINE:
    case WhiteboardModel::RECTANGLE:
    case WhiteboardModel::CIRCLE:
    case WhiteboardModel::FREEHAND:
    case WhiteboardModel::WHITEPEN:
        return true;
    default:
        return false;
    }
}

QString MobileDrawingRules::dialogState(int tool)
{
    // The dialog shows the desktop bar's options for a tool, and none for a tool without any.
    return menurules::bottomStateForTool(tool).value_or(QStringLiteral("blankMenubar"));
}

bool MobileDrawingRules::penSizeMoves(int size, bool larger)
{
    // Only the bound in the direction of the press counts, so a size outside the range can still
    // come back: 20 stays at 20 on larger but goes to 19 on smaller.
    return larger ? size < MAX_PEN_SIZE : size > MIN_PEN_SIZE;
}

int MobileDrawingRules::penSizeAfter(int size, bool larger)
{
    if (!penSizeMoves(size, larger))
        return size;
    return larger ? size + 1 : size - 1;
}

int MobileDrawingRules::penSizeOf(double lineWidth)
{
    // NaN would fail both range checks below and reach the int conversion, which is undefined for
    // it. Infinity also gives the default instead of an int limit.
    if (!std::isfinite(lineWidth))
        return DEFAULT_PEN_SIZE;
    // Cut toward zero, kept inside what an int holds.
    const double cut = std::trunc(lineWidth);
    if (cut >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (cut <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(cut);
}

void MobileDrawingRules::chooseTool(int tool)
{
    ToolChangedEvent(tool).dispatch();
}

void MobileDrawingRules::raiseToolbarAvailable()
{
    PresenterModuleEvent event(PresenterModuleEvent::TOOLBAR_AVAILABLE);
    PresenterModel::getInstance()->dispatchEvent(event);
}

QVariantList MobileDrawingRules::swatchColors()
{
    // Black, red, orange, green, blue and purple; the seventh swatch is "no colour".
    return {0x000000, 0xE53935, 0xFB8C00, 0x43A047, 0x1E88E5, 0x8E24AA};
}
