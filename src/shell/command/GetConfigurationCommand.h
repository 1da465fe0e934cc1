#pragma once

#include "core/framework/ICommand.h"

/// Fetches the configuration document; its responder sets up the remoting channel and starts the
/// next step of the start-up chain.
class GetConfigurationCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
