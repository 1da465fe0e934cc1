#pragma once

#include "server/rtmp/FaultModes.h"

#include <QCommandLineParser>
#include <QHash>
#include <QHostAddress>
#include <QString>

#include <optional>

namespace ozo::server {

/// The media side's command line. Other sides of the server add their own options to the same parser.
struct ServerOptions
{
    static constexpr quint16 kDefaultRtmpPort = 1935;
    static constexpr quint16 kDefaultRtmpsPort = 1936;
    static constexpr quint16 kDefaultRtmptPort = 1937;

    QString dataDir;
    QString seedFile;
    QHostAddress listenAddress{QHostAddress::LocalHost};
    quint16 rtmpPort = kDefaultRtmpPort;
    quint16 rtmpsPort = kDefaultRtmpsPort;
    quint16 rtmptPort = kDefaultRtmptPort;
    QString app = QStringLiteral("quilo");
    bool persist = false;
    bool allowAnonymousStreams = false;
    /// Development switch: a class connect without a login token (and remoting without the cookie)
    /// is let in under the user name it gives.
    bool allowWithoutLogin = false;
    bool hashPassword = false;
    /// --export-session NAME FILE: write the saved-session package of NAME's recording and exit.
    QString exportSession;
    QString exportFile;
    FaultModes faults;

    static void addTo(QCommandLineParser &parser);
    /// Reads what addTo() declared; nothing (with why) for a value that does not parse.
    static std::optional<ServerOptions> read(const QCommandLineParser &parser, QString *error);

    /// For any side's options: the port an option names, left as it is when the option is absent;
    /// false (with why) when the value is not a port.
    static bool readPort(const QCommandLineParser &parser, const QString &name, quint16 *out, QString *error);
    /// For any side's options: each "key:ms" value of a repeatable option, into out; false (with why)
    /// at the first that does not parse. what names the key in the message ("method").
    static bool readDelays(const QCommandLineParser &parser, const QString &name, const QString &what,
                           QHash<QString, int> *out, QString *error);

    static QString defaultDataDir();
    /// The installed demo seed when there is one, else the one in the source tree.
    static QString defaultSeedFile();
};

} // namespace ozo::server
