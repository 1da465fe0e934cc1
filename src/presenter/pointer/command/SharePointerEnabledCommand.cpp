#include "presenter/pointer/command/SharePointerEnabledCommand.h"

#include "presenter/pointer/event/SharePointerEnabledEvent.h"
#include "presenter/pointer/eventmanager/PointerSharedPropertyManager.h"
#include "presenter/pointer/model/PointerModel.h"

void SharePointerEnabledCommand::execute(Event &event)
{
    auto *e = event.as<SharePointerEnabledEvent>();
    PointerModel *model = PointerModel::getInstance();
    if (!e || !model->hasPermission() || !model->mSharedPropertyManager())
        return;
    model->mSharedPropertyManager()->changePointerStatus(e->enabled);
}
