#include "note/eventmanager/NoteSharedPropertyManager.h"

void NoteSharedPropertyManager::changeGrant(const QString &username, bool allowed)
{
    shareKey(QStringLiteral("GRANT"), {username}, allowed, false);
}
