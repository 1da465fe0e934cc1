#pragma once

#include "core/framework/ICommand.h"

/// Fetches the user, then the session named at launch or the list of running sessions.
class GetUserCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
