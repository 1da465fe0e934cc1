#pragma once

#include "core/eventmanager/SharedPropertyManager.h"

/// The media area's writer.
class MediaSharedPropertyManager : public SharedPropertyManager
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;
    /// Writes the participant's grant as a transient key "grant#<user>".
    void changeGrant(const QString &username, const QString &permission);
};
