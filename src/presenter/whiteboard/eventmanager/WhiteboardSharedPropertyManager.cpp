#include "presenter/whiteboard/eventmanager/WhiteboardSharedPropertyManager.h"

#include "presenter/whiteboard/consts/WhiteboardKeys.h"

void WhiteboardSharedPropertyManager::visibleAreaChanged(double panel, const VisibleArea &area)
{
    shareKey(WhiteboardKeys::VISIBLE_AREA, {int(panel)}, area.toRecord());
}

void WhiteboardSharedPropertyManager::pageStepChanged(double panel, double page, double step)
{
    QString value = QString::number(qint64(page));
    if (step != -1)
        value += QLatin1Char('_') + QString::number(qint64(step));
    shareKey(WhiteboardKeys::PAGE, {int(panel)}, value);
}
