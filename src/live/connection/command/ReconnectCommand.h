#pragma once

#include "core/framework/ICommand.h"

/// Looks up the media host again and connects a new connection object over the chosen protocol.
class ReconnectCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
