#include "protocol/rtmp/TcpTransport.h"

#include "protocol/rtmp/RtmpLogging.h"

namespace ozo::rtmp {

TcpTransport::TcpTransport(QObject *parent) : SocketTransport(parent)
{
    attach(m_socket);
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        // Commands are small and answered one by one; waiting to fill segments only adds delay.
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Q_EMIT connected();
    });
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &TcpTransport::onError);
    connect(&m_socket, &QTcpSocket::disconnected, this, &TcpTransport::onDisconnected);
}

void TcpTransport::open(const RtmpUrl &url)
{
    resetEnd();
    qCDebug(lcRtmp) << "tcp: connecting to" << url.host << url.port;
    m_socket.connectToHost(url.host, url.port);
}

void TcpTransport::write(const QByteArray &bytes)
{
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        m_socket.write(bytes);
}

void TcpTransport::onError(QAbstractSocket::SocketError error)
{
    if (settleError())
        return;
    // A peer's orderly close also reports an error; disconnected() tells it as a close.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    m_ended = true;
    const QString reason = m_socket.errorString();
    qCInfo(lcRtmp) << "tcp:" << reason;
    Q_EMIT failed(reason);
}

void TcpTransport::onDisconnected()
{
    if (settleDisconnect())
        return;
    m_ended = true;
    Q_EMIT closed();
}

} // namespace ozo::rtmp
