#pragma once

#include <functional>

/// Starts replaying the current session from the server: the playback layer, which sits above
/// server access, installs the online source of recorded events and loads the session with it.
class PlaybackStart
{
public:
    static void install(std::function<void()> startOnline);
    /// False when no playback layer installed a way to replay.
    static bool startOnline();
};
