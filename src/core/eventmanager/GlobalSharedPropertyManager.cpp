#include "core/eventmanager/GlobalSharedPropertyManager.h"

#include "core/eventmanager/GlobalSharedEvent.h"

GlobalSharedPropertyManager::GlobalSharedPropertyManager(BaseModule *module, const QString &name, bool persistent,
                                                         IEventLoader *loader, const QString &classMode)
    : SharedPropertyManager(module, name, persistent, loader, classMode)
{
}

void GlobalSharedPropertyManager::changeSessionOwner(const QString &userName, bool grant)
{
    shareKey(GlobalSharedEvent::OWNER, {userName}, grant ? QStringLiteral("true") : QStringLiteral("false"));
}

void GlobalSharedPropertyManager::changeLayout(const QString &layoutName)
{
    shareKey(GlobalSharedEvent::LAYOUT, {}, layoutName);
}
