#pragma once

#include "core/framework/ICommand.h"

/// The connection state machine: publishes the link state, sets the status codes, falls back once.
class ConnectionStatusCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
