#pragma once

#include "core/eventmanager/SharedPropertyManager.h"

/// The note area's writer.
class NoteSharedPropertyManager : public SharedPropertyManager
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;
    /// Writes the participant's grant as a transient key "GRANT#<user>".
    void changeGrant(const QString &username, bool allowed);
};
