#pragma once

#include "core/framework/ICommand.h"

/// On "stop_stream": ends the own publication, whether or not its stream key has arrived yet,
/// and drops a pending re-publish.
class StopStreamCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
