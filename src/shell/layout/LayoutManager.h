#pragma once

#include "core/seams/ILayoutManager.h"

/// The names of the four layouts, the texts that also travel as the global area's "layout" key.
/// Never instantiated.
class LayoutManager
{
public:
    LayoutManager() = delete;

    static inline const QString PRESENTATION_LAYOUT = ILayoutManager::PRESENTATION_LAYOUT;
    static inline const QString LOBBY_LAYOUT = ILayoutManager::LOBBY_LAYOUT;
    static inline const QString PRESENTER_ONLY_LAYOUT = ILayoutManager::PRESENTER_ONLY_LAYOUT;
    static inline const QString MOBILE_LAYOUT = ILayoutManager::MOBILE_LAYOUT;
};
