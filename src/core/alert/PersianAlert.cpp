#include "core/alert/PersianAlert.h"

QString PersianAlert::YES() const
{
    return QStringLiteral("بله");
}

QString PersianAlert::NO() const
{
    return QStringLiteral("خیر");
}

QString PersianAlert::OK() const
{
    return QStringLiteral("تأیید");
}

QString PersianAlert::CANCEL() const
{
    return QStringLiteral("انصراف");
}
