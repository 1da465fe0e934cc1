#pragma once

#include <QString>

/// The user texts of playback, in the build language.
class PlaybackTexts
{
public:
    /// The message box when a recorded session cannot be loaded.
    static QString loadFailed();
};
