#pragma once

#include <QLatin1StringView>

/// The key prefixes of the desk-share area's shared state, written by its writer and read by its loader.
namespace DeskshareKeys {
/// The publisher's cursor, "x_y"; written by the publishing side.
inline constexpr QLatin1StringView CURSOR_LOCATION{"cursor_location"};
/// The running stream's name, "null" when none runs; written by the publishing side.
inline constexpr QLatin1StringView STREAM_NAME{"stream_name"};
/// The shared picture's size, "width_height"; written by the publishing side.
inline constexpr QLatin1StringView VIDEO_SIZE{"video_size"};
/// A participant's grant: `<prefix>#<username>`, transient.
inline constexpr QLatin1StringView GRANT{"grant"};
} // namespace DeskshareKeys
