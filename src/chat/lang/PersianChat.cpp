/*
 * Returns the chat's Persian texts as literals whose string data is built at compile time.
 */
#include "chat/lang/PersianChat.h"

QString PersianChat::SEND_MSG() const
{
    return QStringLiteral("ارسال");
}

QString PersianChat::CHAT() const
{
    return QStringLiteral("گفتگوی متنی");
}

QString PersianChat::SEND_REFUSED() const
{
    return QStringLiteral("پیام فرستاده نشد؛ متن آن در کادر مانده است.");
}
