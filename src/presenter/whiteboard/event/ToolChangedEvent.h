#pragma once

#include "core/framework/CommandEvent.h"

/// A tool was chosen for the current whiteboard tab.
class ToolChangedEvent : public CommandEvent
{
public:
    static inline const QString TOOL_CHANGED = QStringLiteral("tool_changed");
    explicit ToolChangedEvent(int tool) : CommandEvent(TOOL_CHANGED), tool(tool) {}
    int tool;
};
