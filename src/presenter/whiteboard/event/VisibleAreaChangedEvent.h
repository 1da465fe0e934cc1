#pragma once

#include "core/framework/CommandEvent.h"
#include "presenter/whiteboard/vo/VisibleArea.h"

/// A view changed a whiteboard tab's visible area.
class VisibleAreaChangedEvent : public CommandEvent
{
public:
    static inline const QString VISIBLE_AREA_CHANGED = QStringLiteral("onVisibleAreaChanged");
    VisibleAreaChangedEvent(double panel, const VisibleArea &area)
        : CommandEvent(VISIBLE_AREA_CHANGED), panel(panel), area(area)
    {
    }
    double panel;
    VisibleArea area;
};
