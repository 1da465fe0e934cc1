#pragma once

#include "core/eventmanager/SharedPropertyManager.h"

/// The deskshare area's writer.
class DeskshareSharedPropertyManager : public SharedPropertyManager
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;
    /// Writes the participant's grant as a transient key "grant#<user>".
    void changeGrant(const QString &username, bool allowed);
};
