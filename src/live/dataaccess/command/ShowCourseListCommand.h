#pragma once

#include "core/framework/ICommand.h"

/// Lists the user's running class sessions for him to choose one.
class ShowCourseListCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
