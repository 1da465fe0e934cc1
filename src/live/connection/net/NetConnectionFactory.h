#pragma once

#include <functional>

class INetConnection;

/// Makes connection objects: the RTMP one by default; tests install their own.
class NetConnectionFactory
{
public:
    using Maker = std::function<INetConnection *()>;
    static INetConnection *create();
    static void install(Maker maker);
};
