#include "core/alert/EnglishAlert.h"

QString EnglishAlert::YES() const
{
    return QStringLiteral("Yes");
}

QString EnglishAlert::NO() const
{
    return QStringLiteral("No");
}

QString EnglishAlert::OK() const
{
    return QStringLiteral("OK");
}

QString EnglishAlert::CANCEL() const
{
    return QStringLiteral("Cancel");
}
