#pragma once

#include <QString>

/// Key prefixes of the global area's shared object.
class GlobalSharedEvent
{
public:
    static inline const QString OWNER = QStringLiteral("owner");
    static inline const QString LAYOUT = QStringLiteral("layout");
};
