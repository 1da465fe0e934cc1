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

    virtual void write(const QByteArray &bytes) = 0;
    /// Sends what is queued, then ends the pipe. Emits closed() once it has ended.
    virtual void close() = 0;
    /// Bytes written and not yet taken by the peer, for dropping media to a slow player.
    virtual qint64 pendingBytes() const = 0;
    /// "rtmp", "rtmps" or "rtmpt".
    virtual QString scheme() const = 0;
    virtual QString peerText() const = 0;
    /// The peer's address alone, for limits held per address.
    virtual QString peerAddress() const { return peerText(); }

Q_SIGNALS:
    void received(const QByteArray &bytes);
    /// The pipe ended, from either side. Sent once.
    void closed();
};

} // namespace ozo::server
