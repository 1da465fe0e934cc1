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
