#include "presenter/whiteboard/command/VisibleAreaChangedCommand.h"

#include "presenter/model/PresenterModel.h"
#include "presenter/whiteboard/command/WhiteboardTabs.h"
#include "presenter/whiteboard/event/VisibleAreaChangedEvent.h"
#include "presenter/whiteboard/eventmanager/WhiteboardSharedPropertyManager.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"

void VisibleAreaChangedCommand::execute(Event &event)
{
    auto *e = event.as<VisibleAreaChangedEvent>();
    WhiteboardModel *tab = e ? whiteboardAt(e->panel) : nullptr;
    if (!tab || e->panel < 0)
        return;
    // A holder shares the area of the tab everyone follows. With following off, or for a tab that
    // is not current, the tab's object is closed and a write would wait there and go out later
    // over newer areas: such a change stays on this screen.
    const PresenterModel *presenter = PresenterModel::getInstance();
    const bool shared = presenter->sync() && presenter->getPresenterModule() == tab;
    if (shared && tab->hasPermission() && tab->mSharedPropertyManager()) {
        tab->mSharedPropertyManager()->visibleAreaChanged(e->panel, e->area);
        return;
    }
    tab->setZoom(e->area.zoom);
    tab->setCenterPoint(e->area.centerPoint);
}
