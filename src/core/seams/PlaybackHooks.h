#pragma once

#include <QString>
#include <functional>

class IPlaybackLoaderFactory;

/// What the core reads of the playback layer, which sits above it: the installed loader factory,
/// the playback clock, the playback mode and the roots of recorded content. The playback model
/// installs them when it is created.
class PlaybackHooks
{
public:
    struct Functions
    {
        std::function<IPlaybackLoaderFactory *()> loaderFactory;
        std::function<double()> elapsedTime;
        std::function<QString()> mode;
        std::function<QString()> onlineBaseURL;
        std::function<QString()> offlineBaseFile;
    };
    static void install(Functions functions);
    static void uninstall();

    /// The installed loader factory, or none.
    static IPlaybackLoaderFactory *loaderFactory();
    /// The playback clock's position in ms (0 when no playback model exists).
    static double elapsedTime();
    /// "online", "offline", or empty when not set.
    static QString mode();
    /// The base address of online recordings (the configuration's repository path).
    static QString onlineBaseURL();
    /// The folder a saved-session package was unpacked into.
    static QString offlineBaseFile();
};
