#include "server/web/WebOptions.h"

#include "server/common/ServerOptions.h"

#include <QDir>
#include <QRegularExpression>

namespace ozo::server {

namespace {

const QString kHttpPort = QStringLiteral("http-port");
const QString kHttpsPort = QStringLiteral("https-port");
const QString kWebPath = QStringLiteral("web-path");
const QString kConfigStyle = QStringLiteral("config-style");
const QString kRepoDir = QStringLiteral("repo-dir");
const QString kRequireLogin = QStringLiteral("require-login");
const QString kFaultConfig = QStringLiteral("fault-config");
const QString kFaultLookup = QStringLiteral("fault-lookup");
const QString kFaultRemotingError = QStringLiteral("fault-remoting-error");
const QString kFaultRemotingNever = QStringLiteral("fault-remoting-never");
const QString kFaultRemotingLate = QStringLiteral("fault-remoting-late");

} // namespace

void WebOptions::addTo(QCommandLineParser &parser)
{
    parser.addOptions({
        {kHttpPort,
         QStringLiteral("HTTP port of the web side (0 picks a free one). Default: %1.").arg(kDefaultHttpPort),
         QStringLiteral("port")},
        {kHttpsPort,
         QStringLiteral("HTTPS port of the web side, with the rtmps certificate (0 picks a free one). Default: %1.")
             .arg(kDefaultHttpsPort),
         QStringLiteral("port")},
        {kWebPath,
         QStringLiteral("Application path of the login page, server.xml, the gateway and the repository. "
                        "Default: /Quilo."),
         QStringLiteral("path")},
        {kConfigStyle, QStringLiteral("How server.xml writes its values: attributes or elements. Default: attributes."),
         QStringLiteral("style")},
        {kRepoDir, QStringLiteral("Folder served as the content repository. Default: <data dir>/repo."),
         QStringLiteral("dir")},
        {kRequireLogin, QStringLiteral("Answer remoting calls only with the login page's session cookie (the default; "
                                       "--dev-allow-without-login lifts it).")},
        {kFaultConfig, QStringLiteral("Fault: server.xml is missing (404) or malformed."),
         QStringLiteral("missing|malformed")},
        {kFaultLookup, QStringLiteral("Fault: the media-host lookup fails (500) or answers garbage (no host)."),
         QStringLiteral("fail|garbage")},
        {kFaultRemotingError,
         QStringLiteral("Fault: answer this remoting operation (getUserById or userService.getUserById) with an "
                        "error record. May be repeated."),
         QStringLiteral("operation")},
        {kFaultRemotingNever, QStringLiteral("Fault: never answer this remoting operation. May be repeated."),
         QStringLiteral("operation")},
        {kFaultRemotingLate,
         QStringLiteral("Fault: answer this remoting operation only after the delay (e.g. getSessionById:3000). "
                        "May be repeated."),
         QStringLiteral("operation:ms")},
    });
}

std::optional<WebOptions> WebOptions::read(const QCommandLineParser &parser, const ServerOptions &server,
                                           QString *error)
{
    WebOptions o;
    if (!ServerOptions::readPort(parser, kHttpPort, &o.httpPort, error) ||
        !ServerOptions::readPort(parser, kHttpsPort, &o.httpsPort, error))
        return std::nullopt;
    if (parser.isSet(kWebPath)) {
        // One segment: the client keeps only the first segment of the path the probe names.
        static const QRegularExpression segment(QStringLiteral("^/[A-Za-z0-9._-]{1,64}$"));
        o.webPath = parser.value(kWebPath);
        if (!segment.match(o.webPath).hasMatch() || o.webPath == QLatin1String("/.") ||
            o.webPath == QLatin1String("/..") || o.webPath == QLatin1String("/getms")) {
            *error =
                QStringLiteral("--%1 wants \"/\" and one name of letters, digits, \".\", \"-\" or \"_\"").arg(kWebPath);
            return std::nullopt;
        }
    }
    if (parser.isSet(kConfigStyle)) {
        const QString style = parser.value(kConfigStyle);
        if (style == QLatin1String("attributes")) {
            o.configStyle = ConfigStyle::Attributes;
        } else if (style == QLatin1String("elements")) {
            o.configStyle = ConfigStyle::Elements;
        } else {
            *error = QStringLiteral("--%1 wants attributes or elements").arg(kConfigStyle);
            return std::nullopt;
        }
    }
    o.repoDir = parser.isSet(kRepoDir) ? parser.value(kRepoDir) : QDir(server.dataDir).filePath(QStringLiteral("repo"));
    // Logging in is the rule; only the development switch lifts it.
    o.requireLogin = parser.isSet(kRequireLogin) || !server.allowWithoutLogin;

    WebFaultModes &f = o.faults;
    if (parser.isSet(kFaultConfig)) {
        const QString v = parser.value(kFaultConfig);
        if (v == QLatin1String("missing")) {
            f.config = WebFaultModes::Config::Missing;
        } else if (v == QLatin1String("malformed")) {
            f.config = WebFaultModes::Config::Malformed;
        } else {
            *error = QStringLiteral("--%1 wants missing or malformed").arg(kFaultConfig);
            return std::nullopt;
        }
    }
    if (parser.isSet(kFaultLookup)) {
        const QString v = parser.value(kFaultLookup);
        if (v == QLatin1String("fail")) {
            f.lookup = WebFaultModes::Lookup::Fail;
        } else if (v == QLatin1String("garbage")) {
            f.lookup = WebFaultModes::Lookup::Garbage;
        } else {
            *error = QStringLiteral("--%1 wants fail or garbage").arg(kFaultLookup);
            return std::nullopt;
        }
    }
    f.remotingError = parser.values(kFaultRemotingError);
    f.remotingNever = parser.values(kFaultRemotingNever);
    if (!ServerOptions::readDelays(parser, kFaultRemotingLate, QStringLiteral("operation"), &f.remotingLateMs, error))
        return std::nullopt;
    return o;
}

} // namespace ozo::server
