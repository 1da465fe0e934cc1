#pragma once

#include <QString>
#include <functional>

class BaseModule;
class IEventLoader;

/// The source of recorded events in playback: gives an area a module loader that feeds the area's
/// event loader from its recorded event file.
class IPlaybackLoaderFactory
{
public:
    virtual ~IPlaybackLoaderFactory() = default;
    /// Starts a module loader for the area; the loader lives on its own, the caller keeps nothing.
    virtual void createModuleLoader(BaseModule *module, const QString &name, IEventLoader *loader) = 0;
};

/// What the core reads of the playback layer, which sits above it: the installed loader factory
/// and the playback clock. The playback model installs both when it is created.
class PlaybackHooks
{
public:
    static void install(std::function<IPlaybackLoaderFactory *()> loaderFactory, std::function<double()> elapsedTime);
    static void uninstall();
    /// The installed loader factory, or none.
    static IPlaybackLoaderFactory *loaderFactory();
    /// The playback clock's position in ms (0 when no playback model exists).
    static double elapsedTime();
};
