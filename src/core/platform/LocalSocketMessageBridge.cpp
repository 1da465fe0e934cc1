#include "core/platform/LocalSocketMessageBridge.h"

#include "core/CoreLogging.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <unistd.h>

LocalSocketMessageBridge::LocalSocketMessageBridge(const QString &serverName, QObject *parent)
    : QObject(parent), m_serverName(serverName.isEmpty() ? defaultServerName() : serverName),
      m_socket(new QLocalSocket(this))
{
    connect(m_socket, &QLocalSocket::connected, this, &LocalSocketMessageBridge::flush);
    connect(m_socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
        // Nobody listens, or the listener went away: what waits is dropped, the next send tries again.
        if (!m_pending.isEmpty() || error != QLocalSocket::PeerClosedError)
            qCDebug(lcPlatform) << "desk-share link:" << m_socket->errorString() << "- dropped" << m_pending.size()
                                << "messages";
        m_pending.clear();
    });
}

LocalSocketMessageBridge::~LocalSocketMessageBridge() = default;

QString LocalSocketMessageBridge::defaultServerName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(QStringLiteral("quilo-deskshare"));
    return QStringLiteral("quilo-deskshare-%1").arg(uint(::getuid()));
}

QByteArray LocalSocketMessageBridge::frame(const QString &type, const QString &data)
{
    QJsonObject message{{QStringLiteral("type"), type}};
    if (!data.isEmpty())
        message.insert(QStringLiteral("data"), data);
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

void LocalSocketMessageBridge::send(const QString &type, const QString &data)
{
    const QByteArray bytes = frame(type, data);
    if (m_socket->state() == QLocalSocket::ConnectedState) {
        m_socket->write(bytes);
        return;
    }
    if (m_pending.size() >= kMaxPending)
        m_pending.removeFirst();
    m_pending.append(bytes);
    if (m_socket->state() == QLocalSocket::UnconnectedState)
        connectNow();
}

void LocalSocketMessageBridge::connectNow()
{
    m_socket->connectToServer(m_serverName, QIODevice::WriteOnly);
}

void LocalSocketMessageBridge::flush()
{
    for (const QByteArray &bytes : std::as_const(m_pending))
        m_socket->write(bytes);
    m_pending.clear();
}
