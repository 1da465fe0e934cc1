#pragma once

#include <QString>

/// The publish mode of every publication.
class PublishType
{
public:
    static inline const QString LIVE = QStringLiteral("live");
};
