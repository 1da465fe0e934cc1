#pragma once

#include "core/framework/ICommand.h"

/// Sets the current whiteboard tab's tool; the tool is always local.
class ToolChangedCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
