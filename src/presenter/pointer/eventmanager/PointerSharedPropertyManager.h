#pragma once

#include "core/eventmanager/SharedPropertyManager.h"

/// The pointer area's writer.
class PointerSharedPropertyManager : public SharedPropertyManager
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;
};
