#include "chat/lang/EnglishChat.h"

QString EnglishChat::SEND_MSG() const
{
    return QStringLiteral("Send");
}

QString EnglishChat::CHAT() const
{
    return QStringLiteral("Chat");
}
