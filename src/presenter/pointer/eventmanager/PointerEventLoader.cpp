#include "presenter/pointer/eventmanager/PointerEventLoader.h"

#include "presenter/pointer/model/PointerModel.h"

void PointerEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    Q_UNUSED(event);
}

void PointerEventLoader::reset()
{
    m_model->reset();
}
