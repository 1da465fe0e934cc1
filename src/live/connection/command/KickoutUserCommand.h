#pragma once

#include "core/framework/ICommand.h"

/// Asks the media server to remove a participant.
class KickoutUserCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
