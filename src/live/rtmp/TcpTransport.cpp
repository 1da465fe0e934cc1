#include "live/rtmp/TcpTransport.h"

#include "live/rtmp/RtmpLogging.h"

namespace ozo::rtmp {

TcpTransport::TcpTransport(QObject *parent) : RtmpTransport(parent)
{
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        // Commands are small and answered one by one; waiting to fill segments only adds delay.
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Q_EMIT connected();
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
        const QByteArray bytes = m_socket.readAll();
        if (!bytes.isEmpty() && !m_ended)
            Q_EMIT received(bytes);
    });
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &TcpTransport::onError);
    connect(&m_socket, &QTcpSocket::disconnected, this, &TcpTransport::onDisconnected);
}

void TcpTransport::open(const RtmpUrl &url)
{
    m_ended = false;
    m_closing = false;
    m_finished = false;
    qCDebug(lcRtmp) << "tcp: connecting to" << url.host << url.port;
    m_socket.connectToHost(url.host, url.port);
}

void TcpTransport::write(const QByteArray &bytes)
{
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        m_socket.write(bytes);
}

void TcpTransport::close()
{
    m_ended = true;
    m_closing = true;
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.disconnectFromHost();   // waits for what is queued
    if (m_socket.state() == QAbstractSocket::UnconnectedState)
        finish();
}

void TcpTransport::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished();
}

void TcpTransport::onError(QAbstractSocket::SocketError error)
{
    if (m_closing) {
        if (m_socket.state() == QAbstractSocket::UnconnectedState)
            finish();
        return;
    }
    if (m_ended)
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
    if (m_closing) {
        finish();
        return;
    }
    if (m_ended)
        return;
    m_ended = true;
    Q_EMIT closed();
}

} // namespace ozo::rtmp
