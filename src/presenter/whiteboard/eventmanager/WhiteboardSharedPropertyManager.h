#pragma once

#include "core/eventmanager/SharedPropertyManager.h"
#include "presenter/whiteboard/eventmanager/IWhiteboardEventList.h"

/// A whiteboard tab's writer: the visible area and the page and step, each one key.
class WhiteboardSharedPropertyManager : public SharedPropertyManager, public IWhiteboardEventList
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;

    void visibleAreaChanged(double panel, const VisibleArea &area) override;
    /// The value is the page in decimal, followed by "_" and the step when one is given.
    void pageStepChanged(double panel, double page, double step = -1) override;
};
