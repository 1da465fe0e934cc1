#pragma once

/// The conversion modes; the same words as the whiteboard's background kinds.
namespace ConvertMode {
inline constexpr char SIMPLE_MODE[] = "simple";
inline constexpr char ANIMATED_MODE[] = "animated";
} // namespace ConvertMode
