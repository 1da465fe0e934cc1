#pragma once

/// What both main application classes install for replays: the media area's recorded stream
/// starts go to the playback clock, and a loaded saved session starts the desk-share relay.
namespace PlaybackStartup {
void install();
void uninstall();
} // namespace PlaybackStartup
