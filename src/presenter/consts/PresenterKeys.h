#pragma once

#include <QLatin1StringView>

/// Key prefixes of the presenter area's shared object, used by its writer and its loader.
namespace PresenterKeys {
inline constexpr QLatin1StringView PANEL_BACKGROUND{"panel_bg"};
inline constexpr QLatin1StringView PANEL_STATE{"panel_state"};
inline constexpr QLatin1StringView CURRENT_PANEL{"current_panel"};
inline constexpr QLatin1StringView GRANT{"grant"};
inline constexpr QLatin1StringView FILE_READY{"file_ready"};

/// Tab indices above this are not taken from the wire. The bound is absolute: a joiner's first
/// report brings the current tab and the tabs' keys in any order, so an index may name a tab
/// that has not arrived yet.
inline constexpr int MAX_TAB_INDEX = 9999;
} // namespace PresenterKeys
