#pragma once

#include "core/framework/ICommand.h"

/// Closes the current connection.
class DisconnectCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
