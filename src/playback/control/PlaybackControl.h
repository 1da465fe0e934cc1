#pragma once

#include "core/framework/FrontController.h"

/// The playback front controller: "load_session_command" runs LoadSessionInfoCommand. Making it
/// also installs the web edition's playback start (the session command calls it once the
/// recorded session's record is fetched).
class PlaybackControl : public FrontController
{
    Q_OBJECT
public:
    explicit PlaybackControl(QObject *parent = nullptr);
    ~PlaybackControl() override;

    /// The online start: mode "online", a new online source on the clock, then the load.
    static void startOnline();
};
