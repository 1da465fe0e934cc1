#pragma once

#include "core/util/AreaSingleton.h"

#include "core/framework/HttpService.h"

#include <QHash>
#include <QObject>

/// The registry of named HTTP services.
class Services : public QObject, public AreaSingleton<Services>
{
    Q_OBJECT
public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    /// Registers a service under a name; the registry owns it and replaces any earlier one.
    void addService(const QString &name, HttpService *service);
    HttpService *getHTTPService(const QString &name) const;

private:
    friend class AreaSingleton<Services>;
    Services() = default;
    QHash<QString, HttpService *> m_services;
};
