#pragma once

#include <QLatin1String>

/// Key prefixes of the presenter area's shared object, used by its writer and its loader.
namespace PresenterKeys {
inline constexpr QLatin1String PANEL_BACKGROUND{"panel_bg"};
inline constexpr QLatin1String PANEL_STATE{"panel_state"};
inline constexpr QLatin1String CURRENT_PANEL{"current_panel"};
inline constexpr QLatin1String GRANT{"grant"};
inline constexpr QLatin1String FILE_READY{"file_ready"};

/// Tab indices beyond the number of tabs plus this many are not taken from the wire.
inline constexpr int MAX_INDEX_BEYOND_TABS = 64;
} // namespace PresenterKeys
