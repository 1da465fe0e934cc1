#include "presenter/whiteboard/command/ToolChangedCommand.h"

#include "presenter/whiteboard/command/WhiteboardTabs.h"
#include "presenter/whiteboard/event/ToolChangedEvent.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"

void ToolChangedCommand::execute(Event &event)
{
    auto *e = event.as<ToolChangedEvent>();
    if (WhiteboardModel *tab = e ? whiteboardAt(-1) : nullptr)
        tab->setSelectedTool(e->tool);
}
