#include "presenter/deskshare/eventmanager/DeskshareEventLoader.h"

#include "presenter/deskshare/DeskshareLogging.h"
#include "presenter/deskshare/consts/DeskshareKeys.h"
#include "presenter/deskshare/model/DeskshareModel.h"

void DeskshareEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    if (event.prefix() == DeskshareKeys::GRANT && !event.param(0).isEmpty())
        m_model->applyGrant(event.param(0), event.value().toBool());
    else
        qCDebug(lcDeskshare) << "ignored key" << event.prefix();
}

void DeskshareEventLoader::reset()
{
    m_model->reset();
}
