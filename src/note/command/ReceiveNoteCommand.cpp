/*
 * Passes a reported note to the model through the sanitizer, except a null one, which stays null.
 */
#include "note/command/ReceiveNoteCommand.h"

#include "note/events/ReceiveNoteEvent.h"
#include "note/model/NoteModel.h"
#include "widget/model/RichTextMarkup.h"

void ReceiveNoteCommand::execute(Event &event)
{
    const auto *e = event.as<ReceiveNoteEvent>();
    if (!e)
        return;
    NoteModel::getInstance()->receiveNote(e->note.isNull() ? QString() : RichTextMarkup::sanitize(e->note));
}
