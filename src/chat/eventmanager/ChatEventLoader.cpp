#include "chat/eventmanager/ChatEventLoader.h"

#include "chat/model/ChatModel.h"

void ChatEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    if (event.prefix() == QLatin1String("grant") && !event.param(0).isEmpty())
        m_model->applyGrant(event.param(0), event.value().toBool());
}

void ChatEventLoader::reset()
{
    m_model->reset();
}
