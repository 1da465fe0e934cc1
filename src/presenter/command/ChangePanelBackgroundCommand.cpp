#include "presenter/command/ChangePanelBackgroundCommand.h"

#include "presenter/event/ChangePanelBackgroundEvent.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/model/PresenterModel.h"

void ChangePanelBackgroundCommand::execute(Event &event)
{
    auto *e = event.as<ChangePanelBackgroundEvent>();
    PresenterModel *model = PresenterModel::getInstance();
    if (!e || !model->hasPermission())
        return;
    model->mSharedPropertyManager()->changePanelBackground(e->panel, e->presenterType, e->filename, e->hasFilename);
}
