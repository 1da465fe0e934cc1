#include "playback/loader/ModuleLoaderRegistry.h"

#include "core/eventmanager/BaseModule.h"
#include "core/eventmanager/IEventLoader.h"
#include "core/seams/IPlaybackLoaderFactory.h"
#include "playback/loader/BasePlaybackModuleLoader.h"

ModuleLoaderRegistry::~ModuleLoaderRegistry()
{
    const auto loaders = m_loaders.values();
    m_loaders.clear();
    qDeleteAll(loaders);
}

void ModuleLoaderRegistry::adopt(BasePlaybackModuleLoader *loader)
{
    if (!loader)
        return;
    const Key key(loader->module(), loader->name());
    if (BasePlaybackModuleLoader *old = m_loaders.value(key); old && old != loader)
        old->retire();
    loader->setParent(this);
    m_loaders.insert(key, loader);
    // An area that goes takes its loader with it.
    if (BaseModule *module = loader->module()) {
        QPointer<BasePlaybackModuleLoader> guard(loader);
        QObject::connect(module, &QObject::destroyed, loader, [this, key, guard] {
            if (guard && m_loaders.value(key) == guard.data()) {
                m_loaders.remove(key);
                guard->retire();
            }
        });
    }
}

void ModuleLoaderRegistry::drop(BaseModule *module, const QString &name)
{
    if (BasePlaybackModuleLoader *loader = m_loaders.take(Key(module, name)))
        loader->retire();
}

BasePlaybackModuleLoader *ModuleLoaderRegistry::loaderOf(BaseModule *module, const QString &name) const
{
    return m_loaders.value(Key(module, name));
}

QList<BasePlaybackModuleLoader *> ModuleLoaderRegistry::loaders() const
{
    return m_loaders.values();
}

QList<ModuleLoaderRegistry::Area> ModuleLoaderRegistry::resetAll()
{
    QList<Area> areas;
    const auto loaders = m_loaders.values();
    m_loaders.clear();
    for (BasePlaybackModuleLoader *loader : loaders) {
        if (loader->module() && loader->eventLoader()) {
            loader->eventLoader()->reset();
            areas.append(Area{loader->module(), loader->name(), loader->eventLoader()});
        }
        loader->retire();
    }
    return areas;
}

void ModuleLoaderRegistry::reload(const QList<Area> &areas, IPlaybackLoaderFactory *factory)
{
    if (!factory)
        return;
    for (const Area &area : areas) {
        if (area.module)
            factory->createModuleLoader(area.module, area.name, area.eventLoader);
    }
}
