#pragma once

#include "core/framework/CommandEvent.h"

/// Makes a tab current: for a holder of the presenter permission for everyone, otherwise locally.
class PanelChangedEvent : public CommandEvent
{
public:
    static inline const QString PANEL_CHANGED = QStringLiteral("panel_changed");
    explicit PanelChangedEvent(int panelNo) : CommandEvent(PANEL_CHANGED), panelNo(panelNo) {}
    PanelChangedEvent(const PanelChangedEvent &other) = default;
    int panelNo;
};
