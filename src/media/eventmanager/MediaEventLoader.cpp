#include "media/eventmanager/MediaEventLoader.h"

#include "media/MediaLogging.h"
#include "media/consts/MediaKeys.h"
#include "media/model/MediaModel.h"

void MediaEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    if (event.prefix() == MediaKeys::GRANT && !event.param(0).isEmpty())
        m_model->applyGrant(event.param(0), event.value().toString());
    else
        qCDebug(lcMedia) << "ignored key" << event.prefix();
}

void MediaEventLoader::reset()
{
    m_model->reset();
}
