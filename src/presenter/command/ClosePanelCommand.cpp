#include "presenter/command/ClosePanelCommand.h"

#include "presenter/eventmanager/PresenterEventLoader.h"

#include "presenter/event/ClosePanelEvent.h"
#include "presenter/event/PanelChangedEvent.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/model/PresenterModule.h"

namespace {

bool choosable(const PresenterModel *model, int index)
{
    const PresenterModule *tab = model->getModuleByIndex(index);
    // A tab whose close was asked here has not come back closed yet, but it is going.
    return tab && !model->isTabClosed(index) && !tab->toClose();
}

} // namespace

void ClosePanelCommand::execute(Event &event)
{
    auto *e = event.as<ClosePanelEvent>();
    PresenterModel *model = PresenterModel::getInstance();
    if (!e || !model->hasPermission())
        return;
    const int panel = e->panel;
    if (model->sync()) {
        model->mSharedPropertyManager()->changePanelState(panel, true);
        if (PresenterModule *tab = model->getModuleByIndex(panel))
            tab->setToClose(true);
    } else {
        // With following off the area's object is closed: the close would wait there and go out
        // later over newer keys, so it changes the holder's own view only, as his tab choice does.
        PresenterEventLoader(model).changePanelState(panel, true);
    }

    int next = -1;
    const int count = model->tabsLength();
    for (int i = panel + 1; i < count && next < 0; ++i) {
        if (choosable(model, i))
            next = i;
    }
    for (int i = 0; i < panel && i < count && next < 0; ++i) {
        if (choosable(model, i))
            next = i;
    }
    PanelChangedEvent(next).dispatch();
}
