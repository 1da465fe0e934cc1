#pragma once

#include "core/framework/CommandEvent.h"

/// Pointer sharing goes on or off with the choice of the pointer tool.
class SharePointerEnabledEvent : public CommandEvent
{
public:
    static inline const QString SHARE_POINTER_ENABLED = QStringLiteral("change_share_pointer_status");
    explicit SharePointerEnabledEvent(bool enabled) : CommandEvent(SHARE_POINTER_ENABLED), enabled(enabled) {}
    bool enabled;
};
