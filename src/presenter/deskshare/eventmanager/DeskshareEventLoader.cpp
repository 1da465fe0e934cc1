#include "presenter/deskshare/eventmanager/DeskshareEventLoader.h"

#include "presenter/deskshare/model/DeskshareModel.h"

void DeskshareEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    if (event.prefix() == QLatin1String("grant") && !event.param(0).isEmpty())
        m_model->applyGrant(event.param(0), event.value().toBool());
}

void DeskshareEventLoader::reset()
{
    m_model->reset();
}
