#include "core/platform/ILocalMessageBridge.h"

#include "core/util/HookSlot.h"

static ILocalMessageBridge *&installed()
{
    static HookSlot<ILocalMessageBridge *> slot;
    return slot.value();
}

void ILocalMessageBridge::install(ILocalMessageBridge *bridge)
{
    installed() = bridge;
}

ILocalMessageBridge *ILocalMessageBridge::current()
{
    return installed();
}
