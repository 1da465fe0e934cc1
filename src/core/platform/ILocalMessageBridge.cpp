#include "core/platform/ILocalMessageBridge.h"

static ILocalMessageBridge *s_bridge = nullptr;

void ILocalMessageBridge::install(ILocalMessageBridge *bridge)
{
    s_bridge = bridge;
}

ILocalMessageBridge *ILocalMessageBridge::current()
{
    return s_bridge;
}
