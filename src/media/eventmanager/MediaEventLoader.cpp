#include "media/eventmanager/MediaEventLoader.h"

#include "media/model/MediaModel.h"

void MediaEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    if (event.prefix() == QLatin1String("grant") && !event.param(0).isEmpty())
        m_model->applyGrant(event.param(0), event.value().toString());
}

void MediaEventLoader::reset()
{
    m_model->reset();
}
