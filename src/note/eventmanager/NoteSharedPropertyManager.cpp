/*
 * Maps each note operation to one shareKey() call, whose last argument tells the persistent note
 * from the transient grant.
 */
#include "note/eventmanager/NoteSharedPropertyManager.h"

#include "note/consts/NoteKeys.h"

void NoteSharedPropertyManager::changeNote(const QString &markup)
{
    shareKey(NoteKeys::NOTE_CHANGED, {}, markup, true);
}

void NoteSharedPropertyManager::changeGrant(const QString &username, bool allowed)
{
    shareKey(NoteKeys::GRANT, {username}, allowed, false);
}
