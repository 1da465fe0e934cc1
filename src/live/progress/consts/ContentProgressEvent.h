#pragma once

#include <QLatin1StringView>

/// The key prefix of a conversion progress object: its one key is "progress#".
namespace ContentProgressEvent {
inline constexpr QLatin1StringView PROGRESS{"progress"};
} // namespace ContentProgressEvent
