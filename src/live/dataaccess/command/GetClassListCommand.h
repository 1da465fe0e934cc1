#pragma once

#include "core/framework/ICommand.h"

/// Mapped for "GET_COURSE_LIST", which nothing dispatches; it has no list to fill.
class GetClassListCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
