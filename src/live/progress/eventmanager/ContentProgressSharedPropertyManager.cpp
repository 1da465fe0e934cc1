#include "live/progress/eventmanager/ContentProgressSharedPropertyManager.h"

#include "live/progress/consts/ContentProgressEvent.h"

void ContentProgressSharedPropertyManager::changeProgress(const QString &progress)
{
    shareKey(QLatin1String(ContentProgressEvent::PROGRESS), {}, progress, true);
}
