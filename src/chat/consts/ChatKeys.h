#pragma once

#include <QLatin1String>

/// The key prefixes of the chat's shared state, written by its writer and read by its loader.
namespace ChatKeys {
/// A participant's grant: `<prefix>.<username>`.
inline constexpr QLatin1String GRANT{"grant"};
} // namespace ChatKeys
