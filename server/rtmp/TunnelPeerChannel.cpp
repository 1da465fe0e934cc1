#include "server/rtmp/TunnelPeerChannel.h"

#include "server/common/ServerLogging.h"

namespace ozo::server {

TunnelPeerChannel::TunnelPeerChannel(QString id, QString peer, QObject *parent)
    : PeerChannel(parent), m_id(std::move(id)), m_peer(std::move(peer))
{
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(kIdleTimeoutMs);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        qCInfo(lcServerRtmpt) << "session" << m_id << "idle too long";
        end();
    });
    m_idleTimer.start();
}

void TunnelPeerChannel::touch()
{
    if (!m_ended)
        m_idleTimer.start();
}

void TunnelPeerChannel::deliver(const QByteArray &bytes)
{
    touch();
    if (!m_ended && !m_closing && !bytes.isEmpty())
        Q_EMIT received(bytes);
}

QByteArray TunnelPeerChannel::takeAnswer()
{
    touch();
    QByteArray answer;
    if (m_out.isEmpty()) {
        m_interval = qMin(m_interval * 2, kMaxPollingInterval);
        answer.append(char(m_interval));
    } else {
        m_interval = 1;
        answer.append(char(m_interval));
        const qsizetype n = qMin<qsizetype>(m_out.size(), kMaxAnswerBytes);
        answer.append(m_out.constData(), n);
        m_out.remove(0, n);
        account(m_out.size());
    }
    // A close waits until the client has fetched the last bytes.
    if (m_closing && m_out.isEmpty())
        end();
    return answer;
}

void TunnelPeerChannel::closeByClient()
{
    m_out.clear();
    account(0);
    end();
}

void TunnelPeerChannel::write(const QByteArray &bytes)
{
    if (m_ended || m_closing)
        return;
    if (m_out.size() + bytes.size() > kMaxQueuedBytes) {
        qCWarning(lcServerRtmpt) << "session" << m_id << "does not fetch its bytes; ending it";
        shed();
        return;
    }
    m_out.append(bytes);
    account(m_out.size());
}

void TunnelPeerChannel::shed()
{
    if (m_ended || m_shedding)
        return;
    m_shedding = true;
    m_closing = true;
    m_out.clear();
    account(0);
    // Later, not inside a write: whoever writes may be walking a list the end changes.
    QMetaObject::invokeMethod(
        this, [this] { end(); }, Qt::QueuedConnection);
}

void TunnelPeerChannel::close()
{
    if (m_ended)
        return;
    m_closing = true;
    if (m_out.isEmpty()) {
        end();
        return;
    }
    // The client polls within the interval; one that stops polling is ended by the idle timer,
    // which a close shortens.
    m_idleTimer.start(qMin(kIdleTimeoutMs, 5000));
}

void TunnelPeerChannel::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_idleTimer.stop();
    Q_EMIT closed();
}

} // namespace ozo::server
