#pragma once

#include <QLatin1String>

/// The key prefixes of the audio and video area's shared state, written by its writer and read by its loader.
namespace MediaKeys {
/// A participant's grant: `<prefix>.<username>`.
inline constexpr QLatin1String GRANT{"grant"};
} // namespace MediaKeys
