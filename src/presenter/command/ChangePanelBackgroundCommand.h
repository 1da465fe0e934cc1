#pragma once

#include "core/framework/ICommand.h"

/// Writes a tab's content kind; holders of the presenter permission only.
class ChangePanelBackgroundCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
