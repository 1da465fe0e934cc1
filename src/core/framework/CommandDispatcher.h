#pragma once

#include "core/util/AreaSingleton.h"

#include "core/framework/EventDispatcher.h"

/// The one dispatcher that self-dispatching command events go through and front controllers
/// listen to.
class CommandDispatcher : public EventDispatcher, public AreaSingleton<CommandDispatcher>
{
    Q_OBJECT
public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

private:
    friend class AreaSingleton<CommandDispatcher>;
    CommandDispatcher() = default;
};
