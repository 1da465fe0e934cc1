#pragma once

#include <QLatin1StringView>

/// The key prefixes of the note's shared object.
namespace NoteKeys {
/// `note_changed#`: the whole note as markup (persistent).
inline constexpr QLatin1StringView NOTE_CHANGED{"note_changed"};
/// `@GRANT#<user name>`: whether the participant may edit the note (transient). In capitals,
/// unlike the other areas' grant keys.
inline constexpr QLatin1StringView GRANT{"GRANT"};
} // namespace NoteKeys
