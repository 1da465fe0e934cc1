#include "chat/eventmanager/ChatSharedPropertyManager.h"

#include "chat/consts/ChatKeys.h"

void ChatSharedPropertyManager::changeGrant(const QString &username, bool allowed)
{
    shareKey(ChatKeys::GRANT, {username}, allowed, false);
}
