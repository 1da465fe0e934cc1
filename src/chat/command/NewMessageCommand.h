#pragma once

#include "core/framework/ICommand.h"

/// Sends a message to the media server with "sendMessage"; the message comes back through the
/// chat area's shared object, numbered by the server.
class NewMessageCommand : public ICommand
{
public:
    void execute(Event &event) override;
};
