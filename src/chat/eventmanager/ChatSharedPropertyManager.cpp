#include "chat/eventmanager/ChatSharedPropertyManager.h"

void ChatSharedPropertyManager::changeGrant(const QString &username, bool allowed)
{
    shareKey(QStringLiteral("grant"), {username}, allowed, false);
}
