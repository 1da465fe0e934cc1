#include "presenter/whiteboard/command/PageStepChangedCommand.h"

#include "presenter/whiteboard/WhiteboardLogging.h"
#include "presenter/whiteboard/command/WhiteboardTabs.h"
#include "presenter/whiteboard/consts/WhiteboardKeys.h"
#include "presenter/whiteboard/event/PageStepChangedEvent.h"
#include "presenter/whiteboard/eventmanager/WhiteboardSharedPropertyManager.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"

#include <cmath>

void PageStepChangedCommand::execute(Event &event)
{
    auto *e = event.as<PageStepChangedEvent>();
    WhiteboardModel *tab = e ? whiteboardAt(e->panel) : nullptr;
    if (!tab || e->panel < 0)
        return;
    if (!std::isfinite(e->page) || e->page < 1 || e->page > WhiteboardKeys::MAX_PAGE || !std::isfinite(e->step) ||
        e->step < -1 || e->step > WhiteboardKeys::MAX_STEP) {
        qCDebug(lcWhiteboard) << "refused the page" << e->page << "step" << e->step;
        return;
    }
    if (tab->hasPermission() && tab->mSharedPropertyManager()) {
        tab->mSharedPropertyManager()->pageStepChanged(e->panel, std::floor(e->page),
                                                       e->step == -1 ? -1 : std::floor(e->step));
        return;
    }
    tab->setCurrentPageIndex(int(e->page));
    if (e->step >= 0)
        tab->setCurrentStepIndex(int(e->step));
}
