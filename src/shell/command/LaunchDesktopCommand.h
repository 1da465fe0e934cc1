#pragma once

#include "core/framework/ICommand.h"

/// Starts the installed desktop edition with the enciphered user and class session.
class LaunchDesktopCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
