#pragma once

#include <QLatin1String>

/// The key prefixes of the shared note's shared state, written by its writer and read by its loader.
namespace NoteKeys {
/// A participant's grant: `<prefix>.<username>` (upper case in this area: stored sessions hold it so).
inline constexpr QLatin1String GRANT{"GRANT"};
} // namespace NoteKeys
