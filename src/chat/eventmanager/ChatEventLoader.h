#pragma once

#include "chat/eventmanager/IChatEventList.h"
#include "core/eventmanager/IEventLoader.h"

class ChatModel;

/// Applies the chat area's keys to its model, one at a time; unknown keys are ignored.
class ChatEventLoader : public IEventLoader, public IChatEventList
{
public:
    explicit ChatEventLoader(ChatModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

    void newMessage(int index, std::unique_ptr<ChatMessage> message) override;
    void changeGrant(const QString &username, bool flag) override;

private:
    ChatModel *m_model;
};
