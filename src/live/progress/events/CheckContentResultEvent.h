#pragma once

#include "core/framework/Event.h"

/// A document's availability or slide count for a whiteboard tab: the whiteboard's
/// CHECK_CONTENT_RESULT, raised by a finished conversion on its progress model and by the
/// availability check on the tab that asked.
class CheckContentResultEvent : public Event
{
public:
    /// The same type text as the whiteboard's CONTENT_SIZE_CHANGED.
    static inline const QString CHECK_CONTENT_RESULT = QStringLiteral("content_size_changed");
    explicit CheckContentResultEvent(double result) : Event(CHECK_CONTENT_RESULT), checkContentResult(result) {}
    double checkContentResult = -1;
};
