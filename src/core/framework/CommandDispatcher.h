#pragma once

#include "core/framework/EventDispatcher.h"

/// The one dispatcher that self-dispatching command events go through and front controllers
/// listen to.
class CommandDispatcher : public EventDispatcher
{
    Q_OBJECT
public:
    static CommandDispatcher *getInstance();
    static void releaseInstance();

private:
    CommandDispatcher() = default;
};
