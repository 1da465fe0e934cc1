#pragma once

#include "core/framework/CommandEvent.h"

/// A page (and optionally a step) was asked for on a whiteboard tab.
class PageStepChangedEvent : public CommandEvent
{
public:
    static inline const QString PAGE_STEP_CHANGED = QStringLiteral("whiteboard_page_changed");
    PageStepChangedEvent(double panel, double page, double step = -1)
        : CommandEvent(PAGE_STEP_CHANGED), panel(panel), page(page), step(step)
    {
    }
    double panel;
    double page;
    double step;
};
