/*
 * Writes a report under the "progress" prefix with an empty name part, replacing the previous one.
 */
#include "live/progress/eventmanager/ContentProgressSharedPropertyManager.h"

#include "live/progress/consts/ContentProgressEvent.h"

void ContentProgressSharedPropertyManager::changeProgress(const QString &progress)
{
    shareKey(ContentProgressEvent::PROGRESS, {}, progress, true);
}
