#include "chat/eventmanager/ChatEventLoader.h"

#include "chat/ChatLogging.h"
#include "chat/consts/ChatKeys.h"
#include "chat/model/ChatModel.h"

void ChatEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    if (event.prefix() == ChatKeys::GRANT && !event.param(0).isEmpty())
        m_model->applyGrant(event.param(0), event.value().toBool());
    else
        qCDebug(lcChat) << "ignored key" << event.prefix();
}

void ChatEventLoader::reset()
{
    m_model->reset();
}
