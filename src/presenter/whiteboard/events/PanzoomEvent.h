#pragma once

#include "core/framework/Event.h"

/// Events of a whiteboard viewport, raised on the viewport itself (the desktop top bar raises
/// VISIBLE_AREA_CHANGED on itself after its zoom slider moved).
class PanzoomEvent : public Event
{
public:
    /// The user scrolled or zoomed; the host may capture the visible area.
    static inline const QString VISIBLE_AREA_CHANGED = QStringLiteral("visible_area_changed");
    /// The board box was fitted and placed again; its margins are current.
    static inline const QString MARGIN_CHANGED = QStringLiteral("marginChanged");
    /// The phone viewport asks its host to apply the tab's visible area.
    static inline const QString INIT_POSITION = QStringLiteral("initPosition");

    using Event::Event;
};
