#pragma once

#include "server/rtmp/PeerChannel.h"

#include <QTimer>

namespace ozo::server {

/// PeerChannel of one RTMPT session: the client's send requests bring its bytes, and every answer
/// to send or idle takes what the server queued, behind the one-byte polling interval.
class TunnelPeerChannel : public PeerChannel
{
    Q_OBJECT

public:
    static constexpr int kIdleTimeoutMs = 30000; ///< no request for this long ends the session
    static constexpr qint64 kMaxAnswerBytes = 1024 * 1024;
    static constexpr int kMaxPollingInterval = 0x21;

    TunnelPeerChannel(QString id, QString peer, QObject *parent = nullptr);

    const QString &id() const { return m_id; }
    bool hasEnded() const { return m_ended; }

    /// A send request's body.
    void deliver(const QByteArray &bytes);
    /// The body of an answer to send or idle: the polling interval, then queued bytes. The interval
    /// grows while the server has nothing to say and drops back to 1 when it has.
    QByteArray takeAnswer();
    /// The client closed the session.
    void closeByClient();

    void write(const QByteArray &bytes) override;
    void close() override;
    void shed() override;
    qint64 pendingBytes() const override { return m_out.size(); }
    QString scheme() const override { return QStringLiteral("rtmpt"); }
    QString peerText() const override { return m_peer; }

private:
    void touch();
    void end();

    QString m_id;
    QString m_peer;
    QByteArray m_out;
    int m_interval = 1;
    bool m_closing = false;
    bool m_shedding = false;
    bool m_ended = false;
    QTimer m_idleTimer;
};

} // namespace ozo::server
