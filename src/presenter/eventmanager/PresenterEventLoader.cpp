#include "presenter/eventmanager/PresenterEventLoader.h"

#include "presenter/model/PresenterModel.h"

void PresenterEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    if (event.prefix() == QLatin1String("grant") && !event.param(0).isEmpty())
        m_model->applyGrant(event.param(0), event.value().toBool());
}

void PresenterEventLoader::reset()
{
    m_model->reset();
}
