#include "presenter/command/PanelChangedCommand.h"

#include "presenter/event/PanelChangedEvent.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/model/PresenterModule.h"

void PanelChangedCommand::execute(Event &event)
{
    auto *e = event.as<PanelChangedEvent>();
    if (!e)
        return;
    PresenterModel *model = PresenterModel::getInstance();
    const int panelNo = e->panelNo;
    if (const PresenterModule *tab = model->getModuleByIndex(panelNo); tab && tab->toClose())
        return;
    // A holder who stopped following has the area's object closed: his choice would wait there
    // and go out later over newer ones, so it changes his own view only, as anyone's does.
    if (model->hasPermission() && model->sync()) {
        // The holder's own view changes when the key comes back, like everyone's.
        model->mSharedPropertyManager()->changeCurrentPanel(panelNo);
        return;
    }
    model->setCurrentTabIndex(panelNo);
}
