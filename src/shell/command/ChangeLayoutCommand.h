#pragma once

#include "core/framework/ICommand.h"

/// Shares the chosen layout through the global area's "layout#" key; only a host may.
class ChangeLayoutCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
