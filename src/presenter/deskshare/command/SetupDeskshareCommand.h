#pragma once

#include "core/framework/ICommand.h"

/// In a live class: publish() for a publish request, view(name) otherwise; nothing in playback.
class SetupDeskshareCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
