#pragma once

/// Connects the live-camera tab of the presenter area to the media area and the attendee list,
/// which sit above it: the participants' media states, the chooser's list of participants and the
/// tab's caption, the participant's full name.
class LiveVideoHooks
{
public:
    static void install();
    static void uninstall();
};
