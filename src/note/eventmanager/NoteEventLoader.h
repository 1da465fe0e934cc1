#pragma once

#include "core/eventmanager/IEventLoader.h"

class NoteModel;

/// Applies the note area's keys to its model.
class NoteEventLoader : public IEventLoader
{
public:
    explicit NoteEventLoader(NoteModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

private:
    NoteModel *m_model;
};
