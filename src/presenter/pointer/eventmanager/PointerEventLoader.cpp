#include "presenter/pointer/eventmanager/PointerEventLoader.h"

#include "presenter/pointer/PointerLogging.h"
#include "presenter/pointer/model/PointerModel.h"

void PointerEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    // No key of its own yet.
    qCDebug(lcPointer) << "ignored key" << event.prefix();
}

void PointerEventLoader::reset()
{
    m_model->reset();
}
