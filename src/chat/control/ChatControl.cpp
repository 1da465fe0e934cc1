/*
 * Binds the send-message event type to its command on construction.
 */
#include "chat/control/ChatControl.h"

#include "chat/command/NewMessageCommand.h"
#include "chat/events/NewMessageEvent.h"

ChatControl::ChatControl(QObject *parent) : FrontController(parent)
{
    addCommand<NewMessageCommand>(NewMessageEvent::NEW_MESSAGE);
}
