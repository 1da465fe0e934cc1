#include "presenter/whiteboard/page/eventmanager/WhiteboardPageSharedPropertyManager.h"

#include "presenter/whiteboard/consts/WhiteboardKeys.h"
#include "presenter/whiteboard/vo/WhiteboardShape.h"

void WhiteboardPageSharedPropertyManager::shapesChanged(double panel, double page,
                                                        const std::shared_ptr<WhiteboardShape> &shape)
{
    shareKey(WhiteboardKeys::SHAPE, {int(panel), int(page), shape->index}, shape->toRecord());
}
