#pragma once

#include "playback/loader/BasePlaybackModuleLoader.h"

/// Reads the area's recorded event file from the unpacked package, synchronously.
class OfflinePlaybackEventLoader : public BasePlaybackModuleLoader
{
    Q_OBJECT
public:
    using BasePlaybackModuleLoader::BasePlaybackModuleLoader;
    /// Reads the file; a missing or refused file lets the clock go and leaves the area empty.
    void start();
};
