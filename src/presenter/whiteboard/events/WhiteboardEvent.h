#pragma once

#include "core/framework/Event.h"

/// Events of a whiteboard tab. CONTENT_SIZE_CHANGED and CHECK_CONTENT_RESULT share one string.
class WhiteboardEvent : public Event
{
public:
    static inline const QString TOOL_CHANGED = QStringLiteral("tool_changed");
    static inline const QString PAGE_STEP_CHANGED = QStringLiteral("page_step_changed");
    static inline const QString VISIBLE_AREA_CHANGED = QStringLiteral("visible_area_changed");
    static inline const QString CONTENT_SIZE_CHANGED = QStringLiteral("content_size_changed");
    static inline const QString CHECK_CONTENT_RESULT = QStringLiteral("content_size_changed");

    explicit WhiteboardEvent(const QString &type, double checkContentResult = -1)
        : Event(type), checkContentResult(checkContentResult)
    {
    }
    /// The number of slides of a checked or converted file; 0 or less: not available.
    double checkContentResult;
};
