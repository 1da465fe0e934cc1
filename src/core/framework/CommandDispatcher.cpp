#include "core/framework/CommandDispatcher.h"

static CommandDispatcher *s_commandDispatcher = nullptr;

CommandDispatcher *CommandDispatcher::getInstance()
{
    if (!s_commandDispatcher)
        s_commandDispatcher = new CommandDispatcher;
    return s_commandDispatcher;
}

void CommandDispatcher::releaseInstance()
{
    delete s_commandDispatcher;
    s_commandDispatcher = nullptr;
}
