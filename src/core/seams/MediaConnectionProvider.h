#pragma once

#include <functional>

class IMediaConnection;

/// Where the core finds the current media-server connection. The connection layer installs the
/// lookup at start-up; the connection object is replaced on reconnection, so callers ask each time.
class MediaConnectionProvider
{
public:
    static void install(std::function<IMediaConnection *()> lookup);
    static IMediaConnection *current();
};
