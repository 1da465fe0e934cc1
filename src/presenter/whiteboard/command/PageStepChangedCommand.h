#pragma once

#include "core/framework/ICommand.h"

/// A holder writes the page and step; anyone else changes only his own view.
class PageStepChangedCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
