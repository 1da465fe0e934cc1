#pragma once

#include "core/framework/ICommand.h"

/// Writes one participant's grant key into each area concerned.
class GrantUserCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
