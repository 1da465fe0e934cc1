#include "live/connection/net/NetConnectionFactory.h"
#include "core/util/HookSlot.h"
#include "live/connection/net/INetConnection.h"
#include "live/connection/net/RtmpNetConnection.h"

static NetConnectionFactory::Maker &maker()
{
    static HookSlot<NetConnectionFactory::Maker> m;
    return m.value();
}

INetConnection *NetConnectionFactory::create()
{
    if (maker())
        return maker()();
    return new RtmpNetConnection;
}

void NetConnectionFactory::install(Maker m)
{
    maker() = std::move(m);
}
