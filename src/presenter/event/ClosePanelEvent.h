/*
 * Carries the number of the tab to close, under the command type "close_tab".
 */
#pragma once

#include "core/framework/CommandEvent.h"

/// Closes a tab for everyone.
class ClosePanelEvent : public CommandEvent
{
public:
    static inline const QString CLOSE_PANEL = QStringLiteral("close_tab");
    explicit ClosePanelEvent(int panel) : CommandEvent(CLOSE_PANEL), panel(panel) {}
    int panel;
};
