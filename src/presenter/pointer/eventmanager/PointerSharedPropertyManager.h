#pragma once

#include "core/eventmanager/SharedPropertyManager.h"
#include "presenter/pointer/eventmanager/IPointerEventList.h"

/// The pointer area's writer; its object does not persist.
class PointerSharedPropertyManager : public SharedPropertyManager, public IPointerEventList
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;

    void pointerMoved(const OzoPoint &point) override;
    void changePointerStatus(bool enabled) override;
};
