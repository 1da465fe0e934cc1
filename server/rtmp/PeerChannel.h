#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace ozo::server {

/// The byte pipe under one server-side RTMP connection: a TCP or TLS socket, or an HTTP tunnel
/// session; the connection never knows which.
class PeerChannel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~PeerChannel() override { account(0); }

    /// What one peer may leave unread before its channel is ended: twice the largest first report
    /// of a shared object, so a client that opens a full whiteboard page still gets it.
    static constexpr qint64 kMaxQueuedBytes = 32 * 1024 * 1024;
    /// Bytes queued and not yet taken, of every channel together.
    static qint64 queuedTotal() { return s_queuedTotal; }

    virtual void write(const QByteArray &bytes) = 0;
    /// Sends what is queued, then ends the pipe. Emits closed() once it has ended.
    virtual void close() = 0;
    /// Bytes written and not yet taken by the peer, for dropping media to a slow player.
    virtual qint64 pendingBytes() const = 0;
    /// Drops what is queued and ends the pipe soon (not within this call): for a peer that does
    /// not read. Nothing more is sent.
    virtual void shed() = 0;
    /// "rtmp", "rtmps" or "rtmpt".
    virtual QString scheme() const = 0;
    virtual QString peerText() const = 0;
    /// The peer's address alone, for limits held per address.
    virtual QString peerAddress() const { return peerText(); }

Q_SIGNALS:
    void received(const QByteArray &bytes);
    /// The pipe ended, from either side. Sent once.
    void closed();

protected:
    /// Tells the total what this channel holds now.
    void account(qint64 queuedNow)
    {
        s_queuedTotal += queuedNow - m_accounted;
        m_accounted = queuedNow;
    }

private:
    static inline qint64 s_queuedTotal = 0; // the server runs on one thread
    qint64 m_accounted = 0;
};

} // namespace ozo::server
