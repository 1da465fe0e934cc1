#pragma once

#include <QLatin1StringView>

/// Key prefixes of the media area's shared object.
namespace MediaKeys {
/// `user_stream#<user name>`: the stream the user announced; written by the media server only.
inline constexpr QLatin1StringView USER_STREAM("user_stream");
/// `@owner#`: the media owner's user name.
inline constexpr QLatin1StringView MEDIA_OWNER("owner");
/// `@grant#<user name>`: the user's publish permission.
inline constexpr QLatin1StringView GRANT("grant");
} // namespace MediaKeys
