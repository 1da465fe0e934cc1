#include "media/eventmanager/MediaSharedPropertyManager.h"

void MediaSharedPropertyManager::changeGrant(const QString &username, const QString &permission)
{
    shareKey(QStringLiteral("grant"), {username}, permission, false);
}
