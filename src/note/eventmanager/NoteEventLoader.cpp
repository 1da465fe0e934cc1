#include "note/eventmanager/NoteEventLoader.h"

#include "note/model/NoteModel.h"

void NoteEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    if (event.prefix() == QLatin1String("GRANT") && !event.param(0).isEmpty())
        m_model->applyGrant(event.param(0), event.value().toBool());
}

void NoteEventLoader::reset()
{
    m_model->reset();
}
