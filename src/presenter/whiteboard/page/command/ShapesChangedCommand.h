#pragma once

#include "core/framework/ICommand.h"

/// Writes a shape whole into its page's object, for a participant with the page's permission only.
class ShapesChangedCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
