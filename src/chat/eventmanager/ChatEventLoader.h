#pragma once

#include "core/eventmanager/IEventLoader.h"

class ChatModel;

/// Applies the chat area's keys to its model.
class ChatEventLoader : public IEventLoader
{
public:
    explicit ChatEventLoader(ChatModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

private:
    ChatModel *m_model;
};
