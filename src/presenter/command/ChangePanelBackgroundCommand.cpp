#include "presenter/command/ChangePanelBackgroundCommand.h"

#include "presenter/eventmanager/PresenterEventLoader.h"

#include "presenter/event/ChangePanelBackgroundEvent.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/model/PresenterModel.h"

void ChangePanelBackgroundCommand::execute(Event &event)
{
    auto *e = event.as<ChangePanelBackgroundEvent>();
    PresenterModel *model = PresenterModel::getInstance();
    if (!e || !model->hasPermission())
        return;
    if (!model->sync()) {
        // With following off the choice changes the holder's own view only, as his tab choice
        // does; a queued key would go out later over newer ones.
        PresenterEventLoader(model).changePanelBackground(e->panel, e->presenterType, e->filename, e->hasFilename);
        return;
    }
    model->mSharedPropertyManager()->changePanelBackground(e->panel, e->presenterType, e->filename, e->hasFilename);
}
