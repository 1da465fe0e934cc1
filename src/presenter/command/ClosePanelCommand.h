#pragma once

#include "core/framework/ICommand.h"

/// Closes a tab for everyone and moves everyone to the next open tab; holders only.
class ClosePanelCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
