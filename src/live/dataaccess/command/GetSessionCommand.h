#pragma once

#include "core/framework/ICommand.h"

/// Fetches the chosen class session, then connects (live) or replays it (playback).
class GetSessionCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
