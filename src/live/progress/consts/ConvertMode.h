#pragma once

#include <QLatin1StringView>

/// The conversion modes; the same words as the whiteboard's background kinds.
namespace ConvertMode {
inline constexpr QLatin1StringView SIMPLE_MODE{"simple"};
inline constexpr QLatin1StringView ANIMATED_MODE{"animated"};
} // namespace ConvertMode
