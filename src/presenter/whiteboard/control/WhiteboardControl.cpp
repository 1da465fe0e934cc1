#include "presenter/whiteboard/control/WhiteboardControl.h"

#include "presenter/whiteboard/command/PageStepChangedCommand.h"
#include "presenter/whiteboard/command/ToolChangedCommand.h"
#include "presenter/whiteboard/command/VisibleAreaChangedCommand.h"
#include "presenter/whiteboard/event/PageStepChangedEvent.h"
#include "presenter/whiteboard/event/ToolChangedEvent.h"
#include "presenter/whiteboard/event/VisibleAreaChangedEvent.h"

WhiteboardControl::WhiteboardControl(QObject *parent) : FrontController(parent)
{
    addCommand<VisibleAreaChangedCommand>(VisibleAreaChangedEvent::VISIBLE_AREA_CHANGED);
    addCommand<PageStepChangedCommand>(PageStepChangedEvent::PAGE_STEP_CHANGED);
    addCommand<ToolChangedCommand>(ToolChangedEvent::TOOL_CHANGED);
}
