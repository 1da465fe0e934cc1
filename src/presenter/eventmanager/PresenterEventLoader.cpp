#include "presenter/eventmanager/PresenterEventLoader.h"

#include "presenter/PresenterLogging.h"
#include "presenter/consts/PresenterKeys.h"
#include "presenter/model/PresenterModel.h"

void PresenterEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    if (event.prefix() == PresenterKeys::GRANT && !event.param(0).isEmpty())
        m_model->applyGrant(event.param(0), event.value().toBool());
    else
        qCDebug(lcPresenter) << "ignored key" << event.prefix();
}

void PresenterEventLoader::reset()
{
    m_model->reset();
}
