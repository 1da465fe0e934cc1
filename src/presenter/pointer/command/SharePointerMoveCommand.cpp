#include "presenter/pointer/command/SharePointerMoveCommand.h"

#include "presenter/pointer/event/SharePointerMoveEvent.h"
#include "presenter/pointer/eventmanager/PointerSharedPropertyManager.h"
#include "presenter/pointer/model/PointerModel.h"

void SharePointerMoveCommand::execute(Event &event)
{
    auto *e = event.as<SharePointerMoveEvent>();
    PointerModel *model = PointerModel::getInstance();
    if (!e || !model->hasPermission() || !model->mSharedPropertyManager())
        return;
    if (e->pointerPosition.x > 0 && e->pointerPosition.y > 0)
        model->mSharedPropertyManager()->pointerMoved(e->pointerPosition);
}
