/*
 * Turns the note's shared keys into changes of the model. A note travels as an event, so that its
 * command can sanitize it first, while a grant and a reset go straight to the model.
 */
#include "note/eventmanager/NoteEventLoader.h"

#include "note/NoteLogging.h"
#include "note/consts/NoteKeys.h"
#include "note/events/ReceiveNoteEvent.h"
#include "note/model/NoteModel.h"

void NoteEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    const QVariant value = event.value();
    const bool deleted = !value.isValid() || value.isNull();
    if (event.prefix() == NoteKeys::NOTE_CHANGED) {
        if (!deleted && value.typeId() != QMetaType::QString) {
            qCWarning(lcNote) << "ignoring a note that is not text";
            return;
        }
        changeNote(deleted ? QString() : value.toString());
    } else if (event.prefix() == NoteKeys::GRANT) {
        if (event.param(0).isEmpty())
            return;
        // Only a boolean true or the text "true" grants; a number 1 reads as "1" and, like a
        // deleted key, withdraws the permission.
        changeGrant(event.param(0), !deleted && value.toString() == QLatin1String("true") &&
                                        (value.typeId() == QMetaType::Bool || value.typeId() == QMetaType::QString));
    } else {
        qCDebug(lcNote) << "ignoring the note key" << event.key();
    }
}

void NoteEventLoader::changeNote(const QString &markup)
{
    ReceiveNoteEvent event(markup);
    if (!event.dispatch())
        qCWarning(lcNote) << "no controller takes the received note";
}

void NoteEventLoader::changeGrant(const QString &username, bool allowed)
{
    m_model->makeOwner(username, allowed);
}

void NoteEventLoader::reset()
{
    m_model->reset();
}
