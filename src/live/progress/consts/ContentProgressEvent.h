#pragma once

/// The key prefix of a conversion progress object: its one key is "progress#".
namespace ContentProgressEvent {
inline constexpr char PROGRESS[] = "progress";
} // namespace ContentProgressEvent
