#pragma once

#include "core/framework/ICommand.h"

/// stopPublish() when this participant publishes the running stream, stopView() otherwise.
class StopDeskshareCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
