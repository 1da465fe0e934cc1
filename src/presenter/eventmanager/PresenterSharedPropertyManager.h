#pragma once

#include "core/eventmanager/SharedPropertyManager.h"

/// The presenter area's writer.
class PresenterSharedPropertyManager : public SharedPropertyManager
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;
    /// Writes the participant's grant as a transient key "grant#<user>".
    void changeGrant(const QString &username, bool allowed);
};
