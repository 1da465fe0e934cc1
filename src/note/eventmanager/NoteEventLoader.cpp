#include "note/eventmanager/NoteEventLoader.h"

#include "note/NoteLogging.h"
#include "note/consts/NoteKeys.h"
#include "note/model/NoteModel.h"

void NoteEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    if (event.prefix() == NoteKeys::GRANT && !event.param(0).isEmpty())
        m_model->applyGrant(event.param(0), event.value().toBool());
    else
        qCDebug(lcNote) << "ignored key" << event.prefix();
}

void NoteEventLoader::reset()
{
    m_model->reset();
}
