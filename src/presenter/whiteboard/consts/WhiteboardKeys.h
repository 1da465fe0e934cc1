#pragma once

#include <QLatin1StringView>

/// Key prefixes of the whiteboard tab's and page's shared objects, used by writers and loaders,
/// and the bounds past which a wire value is taken for garbage and dropped.
namespace WhiteboardKeys {
inline constexpr QLatin1StringView VISIBLE_AREA{"visible_area"};
inline constexpr QLatin1StringView PAGE{"page"};
inline constexpr QLatin1StringView SHAPE{"shape"};

inline constexpr double MIN_ZOOM = 0.05;
inline constexpr double MAX_ZOOM = 20;
inline constexpr int MAX_PAGE = 10000;
inline constexpr int MAX_STEP = 10000;
inline constexpr int MAX_SHAPE_INDEX = 100000;
inline constexpr int MAX_POINTS = 100000;
inline constexpr int MAX_TEXT_BYTES = 256 * 1024;
} // namespace WhiteboardKeys
