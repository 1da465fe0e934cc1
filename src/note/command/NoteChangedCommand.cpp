/*
 * Hands the markup of a note event to the model's writer; an event of another type does nothing.
 */
#include "note/command/NoteChangedCommand.h"

#include "note/eventmanager/NoteSharedPropertyManager.h"
#include "note/events/NoteChangedEvent.h"
#include "note/model/NoteModel.h"

void NoteChangedCommand::execute(Event &event)
{
    if (const auto *e = event.as<NoteChangedEvent>())
        NoteModel::getInstance()->mSharedPropertyManager()->changeNote(e->note);
}
