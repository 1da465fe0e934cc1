#pragma once

#include "core/framework/ICommand.h"

/// Changes the current tab: written for a holder, local for everyone else.
class PanelChangedCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
