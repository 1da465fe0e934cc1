#include "server/rtmp/SocketPeerChannel.h"

#include "server/common/ServerLogging.h"

#include <QSslSocket>
#include <QTimer>

namespace ozo::server {

SocketPeerChannel::SocketPeerChannel(QTcpSocket *socket, QString scheme, QObject *parent)
    : PeerChannel(parent), m_socket(socket), m_scheme(std::move(scheme))
{
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_address = socket->peerAddress().toString();
    m_peer = m_address + QLatin1Char(':') + QString::number(socket->peerPort());
    connect(socket, &QTcpSocket::readyRead, this, [this] {
        if (m_ended || !m_socket)
            return;
        const QByteArray bytes = m_socket->readAll();
        if (!bytes.isEmpty())
            Q_EMIT received(bytes);
    });
    connect(socket, &QTcpSocket::disconnected, this, &SocketPeerChannel::end);
    connect(socket, &QTcpSocket::bytesWritten, this, &SocketPeerChannel::updateQueued);
    if (auto *ssl = qobject_cast<QSslSocket *>(socket))
        connect(ssl, &QSslSocket::encryptedBytesWritten, this, &SocketPeerChannel::updateQueued);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // Reported once the socket has gone; disconnected() may not follow an error.
        if (m_socket && m_socket->state() == QAbstractSocket::UnconnectedState)
            end();
    });
    // Bytes may have come with the connection, before anyone listened.
    if (socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, [this] {
            if (m_socket && !m_ended && m_socket->bytesAvailable() > 0)
                Q_EMIT received(m_socket->readAll());
        });
}

SocketPeerChannel::~SocketPeerChannel()
{
    if (m_socket)
        m_socket->disconnect(this);
}

void SocketPeerChannel::write(const QByteArray &bytes)
{
    if (m_ended || !m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (m_shedding)
        return;
    // A peer that reads nothing would make the server hold whatever it is sent.
    if (pendingBytes() + bytes.size() > kMaxQueuedBytes) {
        qCWarning(lcServerRtmp) << m_peer << "does not take what it is sent (" << pendingBytes()
                                << "bytes wait); closing it";
        shed();
        return;
    }
    m_socket->write(bytes);
    updateQueued();
}

void SocketPeerChannel::shed()
{
    if (m_shedding || m_ended)
        return;
    m_shedding = true;
    account(0); // given up: no longer counted against the server's output budget
    // Later, not inside the write: whoever writes may be walking a list the end changes.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_socket)
                m_socket->abort();
            end();
        },
        Qt::QueuedConnection);
}

void SocketPeerChannel::updateQueued()
{
    account(m_ended || m_shedding ? 0 : pendingBytes());
}

void SocketPeerChannel::close()
{
    if (m_ended || !m_socket)
        return;
    // disconnectFromHost() sends what is queued first; disconnected() then ends the channel.
    m_socket->disconnectFromHost();
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        end();
        return;
    }
    // A peer that stops reading would hold the socket open for ever.
    QTimer::singleShot(kCloseGraceMs, this, [this] {
        if (m_ended || !m_socket)
            return;
        m_socket->abort();
        end();
    });
}

qint64 SocketPeerChannel::pendingBytes() const
{
    if (!m_socket)
        return 0;
    if (const auto *ssl = qobject_cast<const QSslSocket *>(m_socket.data()))
        return ssl->bytesToWrite() + ssl->encryptedBytesToWrite();
    return m_socket->bytesToWrite();
}

void SocketPeerChannel::end()
{
    if (m_ended)
        return;
    m_ended = true;
    account(0);
    Q_EMIT closed();
}

} // namespace ozo::server
