#pragma once

#include <functional>

/// What the shell does for a replay, installed by the main application classes.
class PlaybackShellHooks
{
public:
    /// A load failed and its message box is shown: back to the start screen. Without one the
    /// start-up status panel says the session could not be had.
    static void installBackToStart(std::function<void()> back);
    static void backToStart();
    /// Arranges the current layout for the replay (with its playback bar); without one the
    /// session-wide model's layout manager arranges.
    static void installOrganize(std::function<void()> organize);
    static void organize();
    /// Starts the desk-share replay relay once a saved session is loaded; nothing without one.
    static void installDeskshareRelayStart(std::function<void()> start);
    static void startDeskshareRelay();
};
