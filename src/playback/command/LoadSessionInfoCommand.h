#pragma once

#include "core/framework/ICommand.h"

/// Loads the session information with the clock's source; once it is loaded, arranges the
/// current layout and plays. A load after an earlier replay first puts the clock, the areas and
/// their loaders back to the start. A failed load shows a message box and goes back to the
/// start screen.
class LoadSessionInfoCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
