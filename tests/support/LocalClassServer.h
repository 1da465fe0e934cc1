#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QTemporaryDir;

/// Runs the built quilo-server for a test: on free loopback ports, with a data folder of its own,
/// waiting for its ready line, and stopping it by its pid (SIGTERM, wait, SIGKILL if it lingers).
/// A test that uses it must depend on the server being built: add_dependencies(<test> quilo-server).
class LocalClassServer : public QObject
{
    Q_OBJECT

public:
    explicit LocalClassServer(QObject *parent = nullptr);
    ~LocalClassServer() override;

    /// The development switch that lets a class connect in without a login token, for tests about
    /// something else than logging in.
    static inline const QString kWithoutLogin = QStringLiteral("--dev-allow-without-login");
    /// The password of every user of the demo seed.
    static inline const QString kDemoPassword = QStringLiteral("quilo-demo");

    /// The server program: $OZO_QUILO_SERVER, else the one in this build tree.
    static QString program();

    /// Starts the server with its ports at 0 and --data-dir set, plus extraArguments (fault modes,
    /// --seed, ...). Started again after stop(), it keeps the same data folder.
    bool start(const QStringList &extraArguments = {}, int timeoutMs = 30000);
    void stop();
    bool isRunning() const;
    qint64 pid() const;
    /// How the last run ended: its exit code after a normal exit, -1 after a crash or while it runs.
    int exitCode() const;

    quint16 port(const QString &scheme) const { return m_ports.value(scheme); }
    quint16 rtmpPort() const { return port(QStringLiteral("rtmp")); }
    quint16 rtmpsPort() const { return port(QStringLiteral("rtmps")); }
    quint16 rtmptPort() const { return port(QStringLiteral("rtmpt")); }
    quint16 httpPort() const { return port(QStringLiteral("http")); }
    quint16 httpsPort() const { return port(QStringLiteral("https")); }
    /// "<http|https>://127.0.0.1:<port>" and pathAndQuery ("/Quilo/login.jsp?dest=app").
    QUrl webUrl(const QString &scheme, const QString &pathAndQuery) const;
    /// "<scheme>://127.0.0.1:<port>/<app>".
    QString url(const QString &scheme = QStringLiteral("rtmp"), const QString &app = QStringLiteral("quilo")) const;

    /// Logs the user in on the web side's login page (plain http) and gives the login token its
    /// session cookie holds, or empty (errorString() says why). Kept per user while the server runs.
    QString loginToken(const QString &username, const QString &password = kDemoPassword, int timeoutMs = 30000);

    QString dataDir() const;
    /// The development CA clients are to trust for rtmps and https.
    QString caFile() const;
    /// What the server logged on standard error so far.
    QString log();
    /// Why start() failed.
    QString errorString() const { return m_error; }

private:
    std::unique_ptr<QTemporaryDir> m_dataDir;
    QProcess m_process;
    QHash<QString, quint16> m_ports;
    QHash<QString, QString> m_tokens;
    QByteArray m_log;
    QString m_error;
};
