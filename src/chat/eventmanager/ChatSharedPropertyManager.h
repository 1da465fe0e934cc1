#pragma once

#include "chat/eventmanager/IChatEventList.h"
#include "core/eventmanager/SharedPropertyManager.h"

/// The chat area's writer. Message keys are the media server's; the client writes grants only.
class ChatSharedPropertyManager : public SharedPropertyManager, public IChatEventList
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;
    void newMessage(int index, std::unique_ptr<ChatMessage> message) override;
    /// Writes the participant's grant as the transient key "grant#<user>".
    void changeGrant(const QString &username, bool flag) override;
};
