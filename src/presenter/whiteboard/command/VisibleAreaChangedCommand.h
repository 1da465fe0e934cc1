#pragma once

#include "core/framework/ICommand.h"

/// A holder writes the visible area; anyone else changes only his own zoom and centre.
class VisibleAreaChangedCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
