#pragma once

#include "core/eventmanager/SharedPropertyManager.h"
#include "note/eventmanager/INoteEventList.h"

/// The note's writer.
class NoteSharedPropertyManager : public SharedPropertyManager, public INoteEventList
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;
    /// Writes the whole note as the persistent key "note_changed#".
    void changeNote(const QString &markup) override;
    /// Writes the participant's grant as the transient key "GRANT#<user>".
    void changeGrant(const QString &username, bool allowed) override;
};
