#pragma once

#include "core/framework/ICommand.h"

/// Writes a holder's pointer position; positions on or beyond the top and left edges are not.
class SharePointerMoveCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
