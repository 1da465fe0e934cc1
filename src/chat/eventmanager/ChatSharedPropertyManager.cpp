/*
 * Shares a chat grant under a key made from the username; a new message writes nothing.
 */
#include "chat/eventmanager/ChatSharedPropertyManager.h"

#include "chat/consts/ChatKeys.h"
#include "chat/vo/ChatMessage.h"

void ChatSharedPropertyManager::newMessage(int, std::unique_ptr<ChatMessage>) {}

void ChatSharedPropertyManager::changeGrant(const QString &username, bool flag)
{
    shareKey(ChatKeys::GRANT, {username}, flag, false);
}
