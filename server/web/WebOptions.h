#pragma once

#include "server/web/WebFaultModes.h"

#include <QCommandLineParser>
#include <QString>

#include <optional>

namespace ozo::server {

struct ServerOptions;

/// The web side's command line, on the same parser as the media side's options.
struct WebOptions
{
    static constexpr quint16 kDefaultHttpPort = 8080;
    static constexpr quint16 kDefaultHttpsPort = 8443;

    /// How server.xml writes its values: as attributes (<repo path="..."/>) or as child elements
    /// (<repo><path>...</path></repo>); clients must read both.
    enum class ConfigStyle
    {
        Attributes = 1,
        Elements,
    };

    quint16 httpPort = kDefaultHttpPort;
    quint16 httpsPort = kDefaultHttpsPort;
    /// The application path every page, the configuration and the gateway live under: "/" and one segment.
    QString webPath = QStringLiteral("/Quilo");
    ConfigStyle configStyle = ConfigStyle::Attributes;
    /// The folder served as the content repository.
    QString repoDir;
    /// Whether remoting calls need the login page's session cookie.
    bool requireLogin = true;
    WebFaultModes faults;

    QString repoPath() const { return webPath + QStringLiteral("/repo"); }
    QString gatewayPath() const { return webPath + QStringLiteral("/gateway"); }
    QString uploadPath() const { return webPath + QStringLiteral("/upload"); }
    QString convertPath() const { return webPath + QStringLiteral("/convert"); }

    static void addTo(QCommandLineParser &parser);
    /// Reads what addTo() declared; the media side's options give the defaults that hang on the
    /// data folder. Nothing (with why) for a value that does not parse.
    static std::optional<WebOptions> read(const QCommandLineParser &parser, const ServerOptions &server,
                                          QString *error);
};

} // namespace ozo::server
