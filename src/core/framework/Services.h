#pragma once

#include "core/framework/HttpService.h"

#include <QHash>
#include <QObject>

/// The registry of named HTTP services.
class Services : public QObject
{
    Q_OBJECT
public:
    static Services *getInstance();
    static void releaseInstance();

    /// Registers a service under a name; the registry owns it and replaces any earlier one.
    void addService(const QString &name, HttpService *service);
    HttpService *getHTTPService(const QString &name) const;

private:
    Services() = default;
    QHash<QString, HttpService *> m_services;
};
