/*
 * Binds the note's two events to their commands, so that the model and the loader need only
 * dispatch.
 */
#include "note/control/NoteControl.h"

#include "note/command/NoteChangedCommand.h"
#include "note/command/ReceiveNoteCommand.h"
#include "note/events/NoteChangedEvent.h"
#include "note/events/ReceiveNoteEvent.h"

NoteControl::NoteControl(QObject *parent) : FrontController(parent)
{
    addCommand<NoteChangedCommand>(NoteChangedEvent::NOTE_CHANGED);
    addCommand<ReceiveNoteCommand>(ReceiveNoteEvent::RECEIVE_NOTE);
}
