#pragma once

#include "core/framework/ICommand.h"

/// Ends the class for everyone through the media server, then closes the connection and the window.
class FinishClassCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
