#pragma once

#include "playback/assets/IPlaybackAssets.h"

/// The phone's play and pause pictures, built into the playback library.
class PlaybackMobileAssets : public IPlaybackAssets
{
    Q_OBJECT

public:
    explicit PlaybackMobileAssets(QObject *parent = nullptr);
    /// Makes this the set the phone's icon factory hands out as its playback set.
    static void install();
};
