#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class BaseModule;
class BasePlaybackModuleLoader;
class IEventLoader;
class IPlaybackLoaderFactory;

/// Keeps the one module loader of each area object in playback: a new loader for the same object
/// replaces the old one, which is dropped and follows the clock no more. Owns the loaders.
class ModuleLoaderRegistry : public QObject, public AreaSingleton<ModuleLoaderRegistry>
{
    Q_OBJECT
public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    /// An area object that has asked for its recorded events.
    struct Area
    {
        QPointer<BaseModule> module;
        QString name;
        IEventLoader *eventLoader = nullptr;
    };

    /// Takes the loader as the area object's one loader; drops the one it had.
    void adopt(BasePlaybackModuleLoader *loader);
    /// Drops the area object's loader, if any.
    void drop(BaseModule *module, const QString &name);
    /// The area object's current loader, or none.
    BasePlaybackModuleLoader *loaderOf(BaseModule *module, const QString &name) const;
    QList<BasePlaybackModuleLoader *> loaders() const;
    int count() const { return int(m_loaders.size()); }

    /// Before another replay: empties every area that has a loader (its `reset()`), drops every
    /// loader and returns those areas, so that the next source can serve them again.
    QList<Area> resetAll();
    /// Gives each area a new loader from the source.
    static void reload(const QList<Area> &areas, IPlaybackLoaderFactory *factory);

private:
    friend class AreaSingleton<ModuleLoaderRegistry>;
    ModuleLoaderRegistry() = default;
    ~ModuleLoaderRegistry() override;

    using Key = QPair<const BaseModule *, QString>;
    QHash<Key, BasePlaybackModuleLoader *> m_loaders;
};
