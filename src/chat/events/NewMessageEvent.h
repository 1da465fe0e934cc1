#pragma once

#include "core/framework/CommandEvent.h"

#include <QPointer>

#include "core/vo/User.h"

/// A message to send: the sender, the addressee (none for everyone) and the text.
class NewMessageEvent : public CommandEvent
{
public:
    static inline const QString NEW_MESSAGE = QStringLiteral("SEND_MESSAGE");
    NewMessageEvent(User *fromUser, User *toUser, const QString &messageBody)
        : CommandEvent(NEW_MESSAGE), fromUser(fromUser), toUser(toUser), messageBody(messageBody)
    {
    }
    QPointer<User> fromUser;
    QPointer<User> toUser;
    QString messageBody;
};
