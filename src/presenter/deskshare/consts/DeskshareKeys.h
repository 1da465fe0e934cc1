#pragma once

#include <QLatin1String>

/// The key prefixes of the desk-share area's shared state, written by its writer and read by its loader.
namespace DeskshareKeys {
/// A participant's grant: `<prefix>.<username>`.
inline constexpr QLatin1String GRANT{"grant"};
} // namespace DeskshareKeys
