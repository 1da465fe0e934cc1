#include "presenter/deskshare/eventmanager/DeskshareSharedPropertyManager.h"

void DeskshareSharedPropertyManager::changeGrant(const QString &username, bool allowed)
{
    shareKey(QStringLiteral("grant"), {username}, allowed, false);
}
