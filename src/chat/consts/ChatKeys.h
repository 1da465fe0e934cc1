#pragma once

#include <QLatin1StringView>

/// The key prefixes of the chat area's shared object.
namespace ChatKeys {
/// `message#<index>`: a message, written by the media server only.
inline constexpr QLatin1StringView MESSAGE{"message"};
/// `@grant#<user name>`: whether the participant may chat (transient).
inline constexpr QLatin1StringView GRANT{"grant"};
} // namespace ChatKeys
