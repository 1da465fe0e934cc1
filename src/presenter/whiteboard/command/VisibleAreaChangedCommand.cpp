#include "presenter/whiteboard/command/VisibleAreaChangedCommand.h"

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
    if (tab->hasPermission() && tab->mSharedPropertyManager()) {
        tab->mSharedPropertyManager()->visibleAreaChanged(e->panel, e->area);
        return;
    }
    tab->setZoom(e->area.zoom);
    tab->setCenterPoint(e->area.centerPoint);
}
