#include "server/common/ServerOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ozo::server {

namespace {

const QString kDataDir = QStringLiteral("data-dir");
const QString kSeed = QStringLiteral("seed");
const QString kListen = QStringLiteral("listen");
const QString kRtmpPort = QStringLiteral("rtmp-port");
const QString kRtmpsPort = QStringLiteral("rtmps-port");
const QString kRtmptPort = QStringLiteral("rtmpt-port");
const QString kApp = QStringLiteral("app");
const QString kPersist = QStringLiteral("persist");
const QString kAnonymous = QStringLiteral("allow-anonymous-streams");
const QString kWithoutLogin = QStringLiteral("dev-allow-without-login");
const QString kHashPassword = QStringLiteral("hash-password");
const QString kExportSession = QStringLiteral("export-session");
const QString kRefuseConnect = QStringLiteral("fault-refuse-connect");
const QString kFailConnect = QStringLiteral("fault-fail-connect");
const QString kFailFirstConnect = QStringLiteral("fault-fail-first-connect");
const QString kDropAfter = QStringLiteral("fault-drop-after-ms");
const QString kRefuseRegistration = QStringLiteral("fault-refuse-registration");
const QString kNeverAnswer = QStringLiteral("fault-never-answer");
const QString kAnswerLate = QStringLiteral("fault-answer-late");

} // namespace

QString ServerOptions::defaultDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quilo-server");
}

QString ServerOptions::defaultSeedFile()
{
    const QString installed = QStringLiteral(OZO_SERVER_INSTALLED_SEED);
    if (QFileInfo::exists(installed))
        return installed;
    return QStringLiteral(OZO_SERVER_SOURCE_SEED);
}

void ServerOptions::addTo(QCommandLineParser &parser)
{
    parser.addOptions({
        {kDataDir,
         QStringLiteral("Folder of the development certificates (ca.pem, server.pem, server.key), the "
                        "recordings and, with --persist, the shared objects. Default: %1.")
             .arg(defaultDataDir()),
         QStringLiteral("dir")},
        {kSeed,
         QStringLiteral("JSON file of the institution, users, courses and class sessions. Default: %1.")
             .arg(defaultSeedFile()),
         QStringLiteral("file")},
        {kListen, QStringLiteral("Address to listen on. Default: 127.0.0.1."), QStringLiteral("address")},
        {kRtmpPort, QStringLiteral("RTMP port (0 picks a free one). Default: %1.").arg(kDefaultRtmpPort),
         QStringLiteral("port")},
        {kRtmpsPort,
         QStringLiteral("RTMPS (RTMP over TLS) port (0 picks a free one). Default: %1.").arg(kDefaultRtmpsPort),
         QStringLiteral("port")},
        {kRtmptPort,
         QStringLiteral("RTMPT (RTMP tunnelled in HTTP) port (0 picks a free one). Default: %1.")
             .arg(kDefaultRtmptPort),
         QStringLiteral("port")},
        {kApp, QStringLiteral("Name of the class application clients connect to. Default: quilo."),
         QStringLiteral("name")},
        {kPersist, QStringLiteral("Keep persistent shared objects across restarts, in the data folder.")},
        {kWithoutLogin,
         QStringLiteral("Development only: accept a class connect that carries no login token, and remoting calls "
                        "without the session cookie, for launchers that have not logged in. A token that is sent "
                        "is still checked.")},
        {kAnonymous, QStringLiteral("Also accept a connect without the class arguments (as plain RTMP tools such as "
                                    "ffmpeg send it), for publishing and playing streams only; such a connection "
                                    "gets no shared objects and no class calls.")},
        {kHashPassword, QStringLiteral("Read a password from standard input, print its stored form for the seed "
                                       "file and exit.")},
        {kExportSession,
         QStringLiteral("Write the saved-session package (a zip archive) of the finished class session's recording "
                        "in the data folder to the file given after the name, which ends in .ozo, and exit."),
         QStringLiteral("name")},
        {kRefuseConnect, QStringLiteral("Fault: answer every connect with NetConnection.Connect.Rejected.")},
        {kFailConnect, QStringLiteral("Fault: answer every connect with NetConnection.Connect.Failed.")},
        {kFailFirstConnect,
         QStringLiteral("Fault: answer only the first connect of the run with NetConnection.Connect.Failed.")},
        {kDropAfter, QStringLiteral("Fault: close each connection this many milliseconds after its connect succeeded."),
         QStringLiteral("ms")},
        {kRefuseRegistration,
         QStringLiteral("Fault: answer registerSharedObject with _error for this area name "
                        "(e.g. chat) or full object name. May be repeated."),
         QStringLiteral("name")},
        {kNeverAnswer,
         QStringLiteral("Fault: drop every call of this method unanswered and without effect "
                        "(e.g. registerSharedObject, finishClass, connect). May be repeated."),
         QStringLiteral("method")},
        {kAnswerLate,
         QStringLiteral("Fault: handle every call of this method only after the delay "
                        "(e.g. finishClass:3000). May be repeated."),
         QStringLiteral("method:ms")},
    });
}

bool ServerOptions::readPort(const QCommandLineParser &parser, const QString &name, quint16 *out, QString *error)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const uint port = parser.value(name).toUInt(&ok);
    if (!ok || port > 65535) {
        *error = QStringLiteral("--%1 wants a port from 0 to 65535").arg(name);
        return false;
    }
    *out = quint16(port);
    return true;
}

bool ServerOptions::readDelays(const QCommandLineParser &parser, const QString &name, const QString &what,
                               QHash<QString, int> *out, QString *error)
{
    for (const QString &spec : parser.values(name)) {
        const qsizetype colon = spec.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const int ms = colon > 0 ? spec.mid(colon + 1).toInt(&ok) : -1;
        if (!ok || ms < 0) {
            *error = QStringLiteral("--%1 wants %2:ms").arg(name, what);
            return false;
        }
        out->insert(spec.left(colon), ms);
    }
    return true;
}

std::optional<ServerOptions> ServerOptions::read(const QCommandLineParser &parser, QString *error)
{
    ServerOptions o;
    o.dataDir = parser.isSet(kDataDir) ? parser.value(kDataDir) : defaultDataDir();
    o.seedFile = parser.isSet(kSeed) ? parser.value(kSeed) : defaultSeedFile();
    if (parser.isSet(kListen)) {
        if (!o.listenAddress.setAddress(parser.value(kListen))) {
            *error = QStringLiteral("--listen wants an IP address");
            return std::nullopt;
        }
    }
    if (!readPort(parser, kRtmpPort, &o.rtmpPort, error) || !readPort(parser, kRtmpsPort, &o.rtmpsPort, error) ||
        !readPort(parser, kRtmptPort, &o.rtmptPort, error))
        return std::nullopt;
    if (parser.isSet(kApp)) {
        o.app = parser.value(kApp);
        if (o.app.isEmpty() || o.app.contains(QLatin1Char('/'))) {
            *error = QStringLiteral("--app wants a name without \"/\"");
            return std::nullopt;
        }
    }
    o.persist = parser.isSet(kPersist);
    o.allowAnonymousStreams = parser.isSet(kAnonymous);
    o.allowWithoutLogin = parser.isSet(kWithoutLogin);
    o.hashPassword = parser.isSet(kHashPassword);
    if (parser.isSet(kExportSession)) {
        o.exportSession = parser.value(kExportSession);
        if (parser.positionalArguments().size() != 1) {
            *error = QStringLiteral("--%1 NAME wants one file after it: the package to write").arg(kExportSession);
            return std::nullopt;
        }
        o.exportFile = parser.positionalArguments().constFirst();
    }

    FaultModes &f = o.faults;
    f.refuseConnect = parser.isSet(kRefuseConnect);
    f.failConnect = parser.isSet(kFailConnect);
    f.failFirstConnect = parser.isSet(kFailFirstConnect);
    if (parser.isSet(kDropAfter)) {
        bool ok = false;
        f.dropAfterMs = parser.value(kDropAfter).toInt(&ok);
        if (!ok || f.dropAfterMs < 0) {
            *error = QStringLiteral("--%1 wants milliseconds").arg(kDropAfter);
            return std::nullopt;
        }
    }
    f.refuseRegistration = parser.values(kRefuseRegistration);
    f.neverAnswer = parser.values(kNeverAnswer);
    if (!readDelays(parser, kAnswerLate, QStringLiteral("method"), &f.answerLateMs, error))
        return std::nullopt;
    return o;
}

} // namespace ozo::server
