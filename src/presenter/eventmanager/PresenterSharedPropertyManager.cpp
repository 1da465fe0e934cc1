#include "presenter/eventmanager/PresenterSharedPropertyManager.h"

void PresenterSharedPropertyManager::changeGrant(const QString &username, bool allowed)
{
    shareKey(QStringLiteral("grant"), {username}, allowed, false);
}
