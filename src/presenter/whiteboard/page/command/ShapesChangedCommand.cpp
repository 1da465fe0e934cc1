#include "presenter/whiteboard/page/command/ShapesChangedCommand.h"

#include "presenter/whiteboard/WhiteboardLogging.h"
#include "presenter/whiteboard/command/WhiteboardTabs.h"
#include "presenter/whiteboard/consts/WhiteboardKeys.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/event/ShapesChangedEvent.h"
#include "presenter/whiteboard/page/eventmanager/WhiteboardPageSharedPropertyManager.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"
#include "presenter/whiteboard/vo/WhiteboardShape.h"

#include <cmath>

void ShapesChangedCommand::execute(Event &event)
{
    auto *e = event.as<ShapesChangedEvent>();
    WhiteboardModel *tab = e ? whiteboardAt(e->panel) : nullptr;
    if (!tab || e->panel < 0 || !e->newShape)
        return;
    if (!std::isfinite(e->page) || e->page < 1 || e->page > WhiteboardKeys::MAX_PAGE || e->newShape->index < 0 ||
        e->newShape->index > WhiteboardKeys::MAX_SHAPE_INDEX)
        return;
    WhiteboardPageModel *page = tab->getPage(int(e->page));
    if (!page->hasPermission()) {
        qCDebug(lcWhiteboard) << "a shape without the presenter permission is not written";
        return;
    }
    page->mSharedPropertyManager()->shapesChanged(e->panel, e->page, e->newShape);
}
