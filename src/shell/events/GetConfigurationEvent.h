#pragma once

#include "core/framework/CommandEvent.h"

/// Fetches the configuration document from its address.
class GetConfigurationEvent : public CommandEvent
{
public:
    static inline const QString GET_CONFIGURATION = QStringLiteral("GET_CONFIGURATION");
    explicit GetConfigurationEvent(const QString &url = QString()) : CommandEvent(GET_CONFIGURATION), url(url) {}
    QString url;
};
