#pragma once

#include "core/eventmanager/IEventList.h"

#include <QString>
#include <memory>

class ChatMessage;

/// The chat area's shared operations: the writer writes them, the loader carries them out.
class IChatEventList : public IEventList
{
public:
    virtual void newMessage(int index, std::unique_ptr<ChatMessage> message) = 0;
    virtual void changeGrant(const QString &username, bool flag) = 0;
};
