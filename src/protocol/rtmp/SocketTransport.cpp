/*
 * Forwards what a socket reads and settles how its end is told. Once m_ended is set nothing more
 * is forwarded; with m_closing set too, the end of the connection becomes finished().
 */
#include "protocol/rtmp/SocketTransport.h"

namespace ozo::rtmp {

void SocketTransport::attach(QAbstractSocket &socket)
{
    m_attached = &socket;
    connect(&socket, &QAbstractSocket::readyRead, this, [this] {
        const QByteArray bytes = m_attached->readAll();
        if (!bytes.isEmpty() && !m_ended)
            Q_EMIT received(bytes);
    });
}

void SocketTransport::resetEnd()
{
    m_ended = false;
    m_closing = false;
    m_finished = false;
}

void SocketTransport::close()
{
    m_ended = true;
    m_closing = true;
    if (m_attached->state() != QAbstractSocket::UnconnectedState)
        m_attached->disconnectFromHost(); // waits for what is queued
    // Covers a socket that was never connected or that disconnected at once. In the second case
    // settleDisconnect() may have finished already, and m_finished keeps the signal single.
    if (m_attached->state() == QAbstractSocket::UnconnectedState)
        finish();
}

void SocketTransport::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished();
}

bool SocketTransport::settleError()
{
    if (m_closing) {
        if (m_attached->state() == QAbstractSocket::UnconnectedState)
            finish();
        return true;
    }
    return m_ended;
}

bool SocketTransport::settleDisconnect()
{
    if (m_closing) {
        finish();
        return true;
    }
    return m_ended;
}

} // namespace ozo::rtmp
