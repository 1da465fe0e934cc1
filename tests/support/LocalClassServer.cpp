#include "support/LocalClassServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTimer>

LocalClassServer::LocalClassServer(QObject *parent) : QObject(parent)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    connect(&m_process, &QProcess::readyReadStandardError, this, [this] { m_log += m_process.readAllStandardError(); });
}

LocalClassServer::~LocalClassServer()
{
    stop();
}

QString LocalClassServer::program()
{
    const QString fromEnv = qEnvironmentVariable("OZO_QUILO_SERVER");
    if (!fromEnv.isEmpty())
        return fromEnv;
#ifdef OZO_QUILO_SERVER_PROGRAM
    return QStringLiteral(OZO_QUILO_SERVER_PROGRAM);
#else
    return {};
#endif
}

bool LocalClassServer::start(const QStringList &extraArguments, int timeoutMs)
{
    stop();
    m_error.clear();
    m_ports.clear();
    m_tokens.clear();
    const QString exe = program();
    if (exe.isEmpty() || !QFileInfo(exe).isExecutable()) {
        m_error = QStringLiteral("no quilo-server program at \"%1\"").arg(exe);
        return false;
    }
    if (!m_dataDir) {
        m_dataDir = std::make_unique<QTemporaryDir>();
        if (!m_dataDir->isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return false;
        }
    }
    QStringList args{QStringLiteral("--data-dir"),   m_dataDir->path(),
                     QStringLiteral("--listen"),     QStringLiteral("127.0.0.1"),
                     QStringLiteral("--rtmp-port"),  QStringLiteral("0"),
                     QStringLiteral("--rtmps-port"), QStringLiteral("0"),
                     QStringLiteral("--rtmpt-port"), QStringLiteral("0"),
                     QStringLiteral("--http-port"),  QStringLiteral("0"),
                     QStringLiteral("--https-port"), QStringLiteral("0")};
    args += extraArguments;
    m_process.start(exe, args);
    if (!m_process.waitForStarted(timeoutMs)) {
        m_error = QStringLiteral("quilo-server did not start: ") + m_process.errorString();
        return false;
    }
    // The ready line names every listener's port: "quilo-server ready rtmp=P rtmps=P rtmpt=P ...".
    QByteArray out;
    const QDeadlineTimer deadline(timeoutMs);
    while (!out.contains('\n') && m_process.state() == QProcess::Running && !deadline.hasExpired()) {
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        out += m_process.readAllStandardOutput();
    }
    m_log += m_process.readAllStandardError();
    const QByteArray line = out.left(out.indexOf('\n')).trimmed();
    if (!line.startsWith("quilo-server ready")) {
        m_error = QStringLiteral("no ready line; the server said: ") + QString::fromUtf8(m_log);
        stop();
        return false;
    }
    for (const QByteArray &word : line.split(' ')) {
        const qsizetype eq = word.indexOf('=');
        if (eq > 0)
            m_ports.insert(QString::fromLatin1(word.left(eq)), quint16(word.mid(eq + 1).toUInt()));
    }
    return true;
}

void LocalClassServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate(); // SIGTERM to its pid: the server saves and closes its recordings
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    m_log += m_process.readAllStandardError();
}

bool LocalClassServer::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

qint64 LocalClassServer::pid() const
{
    return m_process.processId();
}

int LocalClassServer::exitCode() const
{
    if (m_process.state() != QProcess::NotRunning || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

QString LocalClassServer::url(const QString &scheme, const QString &app) const
{
    return QStringLiteral("%1://127.0.0.1:%2/%3").arg(scheme).arg(port(scheme)).arg(app);
}

QUrl LocalClassServer::webUrl(const QString &scheme, const QString &pathAndQuery) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(port(scheme)).arg(pathAndQuery));
}

QString LocalClassServer::dataDir() const
{
    return m_dataDir ? m_dataDir->path() : QString();
}

QString LocalClassServer::caFile() const
{
    return QDir(dataDir()).filePath(QStringLiteral("ca.pem"));
}

QString LocalClassServer::log()
{
    if (m_process.state() != QProcess::NotRunning)
        m_log += m_process.readAllStandardError();
    return QString::fromUtf8(m_log);
}

QString LocalClassServer::loginToken(const QString &username, const QString &password, int timeoutMs)
{
    if (const auto it = m_tokens.constFind(username); it != m_tokens.cend())
        return *it;
    QNetworkAccessManager network;
    QNetworkRequest request(webUrl(QStringLiteral("http"), QStringLiteral("/Quilo/login.jsp?dest=app")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray form =
        "username=" + QUrl::toPercentEncoding(username) + "&password=" + QUrl::toPercentEncoding(password);
    QNetworkReply *reply = network.post(request, form);
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    QString token;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError) {
        const auto cookies = reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>();
        for (const QNetworkCookie &c : cookies) {
            if (c.name() == "quilo_session")
                token = QString::fromLatin1(c.value());
        }
    }
    if (token.isEmpty())
        m_error = QStringLiteral("the login of %1 gave no session cookie").arg(username);
    else
        m_tokens.insert(username, token);
    reply->abort();
    reply->deleteLater();
    return token;
}
