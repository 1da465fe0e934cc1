#include "presenter/pointer/eventmanager/PointerSharedPropertyManager.h"

#include "presenter/pointer/consts/PointerKeys.h"

#include <QVariantMap>

void PointerSharedPropertyManager::pointerMoved(const OzoPoint &point)
{
    shareKey(PointerKeys::POINTER_LOCATION, {},
             QVariantMap{{QStringLiteral("x"), point.x}, {QStringLiteral("y"), point.y}});
}

void PointerSharedPropertyManager::changePointerStatus(bool enabled)
{
    shareKey(PointerKeys::POINTER_VISIBILITY, {}, enabled);
}
