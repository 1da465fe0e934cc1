#pragma once

#include "core/framework/ICommand.h"

/// Writes the chosen status of the current user through the attendance area's writer.
class UserStatusChangeCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
