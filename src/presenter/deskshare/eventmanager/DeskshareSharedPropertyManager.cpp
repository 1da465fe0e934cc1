#include "presenter/deskshare/eventmanager/DeskshareSharedPropertyManager.h"

#include "presenter/deskshare/consts/DeskshareKeys.h"

void DeskshareSharedPropertyManager::streamNameChanged(const QString &name, double)
{
    shareKey(DeskshareKeys::STREAM_NAME, {}, name, true);
}

void DeskshareSharedPropertyManager::changeGrant(const QString &username, bool allowed)
{
    shareKey(DeskshareKeys::GRANT, {username}, allowed, false);
}
