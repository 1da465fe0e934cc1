#pragma once

#include "server/web/WebOptions.h"

#include <QByteArray>
#include <QString>

namespace ozo::server {

/// The configuration document "assets/server.xml": the root configuration with the children
/// fmsapps, repo (path), servlets (gateway, upload and convert, each with a url), applications and
/// red5apps (the entry Tamvo with the class application's name), its values written as attributes
/// or as child elements.
class ConfigDocument
{
public:
    /// The element under servlets that names the remoting gateway.
    static inline const QString kGatewayEntry = QStringLiteral("gateway");
    /// The key under red5apps of the class application.
    static inline const QString kApplicationKey = QStringLiteral("Tamvo");

    static QByteArray build(const WebOptions &options, const QString &applicationName);
    /// A document cut short, for the fault mode: no XML reader takes it.
    static QByteArray malformed(const WebOptions &options, const QString &applicationName);
};

} // namespace ozo::server
