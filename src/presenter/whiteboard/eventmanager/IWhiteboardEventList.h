#pragma once

#include "presenter/whiteboard/vo/VisibleArea.h"

/// The operations of a whiteboard tab's shared state, written by its writer and applied by its loader.
class IWhiteboardEventList
{
public:
    virtual ~IWhiteboardEventList() = default;
    virtual void visibleAreaChanged(double panel, const VisibleArea &area) = 0;
    virtual void pageStepChanged(double panel, double page, double step = -1) = 0;
};
