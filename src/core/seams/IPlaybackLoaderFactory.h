#pragma once

#include "core/framework/EventDispatcher.h"

#include <QString>

class BaseModule;
class IEventLoader;

/// A source of recorded events in playback (offline from an unpacked package, online from the
/// content repository): gives an area a module loader that feeds the area's event loader from its
/// recorded event file, and loads the session information, raising "complete" on itself when done.
class IPlaybackLoaderFactory : public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString COMPLETE = QStringLiteral("complete");

    using EventDispatcher::EventDispatcher;
    ~IPlaybackLoaderFactory() override = default;

    /// Starts the module loader of the area object, replacing the one it had; the loader lives on
    /// its own, the caller keeps nothing.
    virtual void createModuleLoader(BaseModule *module, const QString &name, IEventLoader *loader) = 0;
    /// Drops the area object's module loader, if it has one (the area closed its object).
    virtual void dropModuleLoader(BaseModule *module, const QString &name)
    {
        Q_UNUSED(module);
        Q_UNUSED(name);
    }
    /// Reads the session information and raises "complete", or reports why it cannot.
    virtual void loadSessionInfo() {}
};
