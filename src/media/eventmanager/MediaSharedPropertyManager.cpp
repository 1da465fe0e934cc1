/*
 * Writes the media owner and the grants as shared keys, which MediaEventLoader reads back and
 * applies to the model.
 */
#include "media/eventmanager/MediaSharedPropertyManager.h"

#include "media/consts/MediaKeys.h"

void MediaSharedPropertyManager::changeOwner(const QString &username)
{
    shareKey(MediaKeys::MEDIA_OWNER, {}, username, false);
}

void MediaSharedPropertyManager::changeGrant(const QString &username, const QString &permission)
{
    // The name is part of the key, so each participant has a separate grant.
    shareKey(MediaKeys::GRANT, {username}, permission, false);
}
