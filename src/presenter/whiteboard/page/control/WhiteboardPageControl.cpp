#include "presenter/whiteboard/page/control/WhiteboardPageControl.h"

#include "presenter/whiteboard/page/command/ShapesChangedCommand.h"
#include "presenter/whiteboard/page/event/ShapesChangedEvent.h"

WhiteboardPageControl::WhiteboardPageControl(QObject *parent) : FrontController(parent)
{
    addCommand<ShapesChangedCommand>(ShapesChangedEvent::SHAPE_CREATED);
}
