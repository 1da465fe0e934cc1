#pragma once

#include "core/eventmanager/IEventLoader.h"
#include "note/eventmanager/INoteEventList.h"

class NoteModel;

/// Applies the note's keys, one at a time; unknown keys are ignored.
class NoteEventLoader : public IEventLoader, public INoteEventList
{
public:
    explicit NoteEventLoader(NoteModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

    /// Dispatches "RECEIVE_NOTE"; a null markup is a deleted key.
    void changeNote(const QString &markup) override;
    void changeGrant(const QString &username, bool allowed) override;

private:
    NoteModel *m_model;
};
