#include "presenter/eventmanager/PresenterSharedPropertyManager.h"

#include "presenter/consts/PresenterKeys.h"

void PresenterSharedPropertyManager::changeGrant(const QString &username, bool allowed)
{
    shareKey(PresenterKeys::GRANT, {username}, allowed, false);
}
