#pragma once

#include <QLatin1StringView>

/// The key prefixes of the attendance area's shared object; each key carries the participant's
/// user name as its one parameter.
namespace AttendanceKeys {
/// A participant's status code; written by each client for its own user only.
inline constexpr QLatin1StringView USER_STATUS{"user_status"};
/// A participant's record; written by the server when he joins.
inline constexpr QLatin1StringView USER_INFO{"user_info"};
/// The server's clock message on the same object: elapsed ms and the time status.
inline constexpr QLatin1StringView SYNC_TOTAL_TIME{"syncTotalTime"};
} // namespace AttendanceKeys
