#include "chat/lang/PersianChat.h"

QString PersianChat::SEND_MSG() const
{
    return QStringLiteral("ارسال");
}

QString PersianChat::CHAT() const
{
    return QStringLiteral("گفتگوی متنی");
}
