#pragma once

#include "core/eventmanager/SharedPropertyManager.h"

/// The attendance area's writer.
class AttendanceSharedPropertyManager : public SharedPropertyManager
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;
};
