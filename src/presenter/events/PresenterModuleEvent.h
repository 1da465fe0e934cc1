#pragma once

#include "core/framework/Event.h"

/// Events of the presenter model and its tabs; PANEL_CHANGED and PANEL_BACKGROUND_CHANGED share
/// one string, so a listener of either hears both.
class PresenterModuleEvent : public Event
{
public:
    static inline const QString PANEL_CHANGED = QStringLiteral("panel_changed");
    static inline const QString PANEL_BACKGROUND_CHANGED = QStringLiteral("panel_changed");
    static inline const QString PANEL_CLOSED = QStringLiteral("panel_closed");
    static inline const QString TOOLBAR_AVAILABLE = QStringLiteral("toolbar_available");

    explicit PresenterModuleEvent(const QString &type) : Event(type) {}
};
