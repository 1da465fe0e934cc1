#pragma once

#include "core/eventmanager/IGlobalEventList.h"
#include "core/eventmanager/SharedPropertyManager.h"

/// The global area's writer: owner keys and the session-wide layout key, both persistent.
class GlobalSharedPropertyManager : public SharedPropertyManager, public IGlobalEventList
{
    Q_OBJECT
public:
    GlobalSharedPropertyManager(BaseModule *module, const QString &name, bool persistent, IEventLoader *loader,
                                const QString &classMode = {});

    void changeSessionOwner(const QString &userName, bool grant = true) override;
    void changeLayout(const QString &layoutName) override;
};
