/*
 * Returns the chat's English texts, including the notice for an unsent message.
 */
#include "chat/lang/EnglishChat.h"

QString EnglishChat::SEND_MSG() const
{
    return QStringLiteral("Send");
}

QString EnglishChat::CHAT() const
{
    return QStringLiteral("Chat");
}

QString EnglishChat::SEND_REFUSED() const
{
    return QStringLiteral("The message was not sent; its text is back in the input.");
}
