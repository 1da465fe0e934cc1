#pragma once

#include "protocol/rtmp/RtmpUrl.h"

#include <QByteArray>
#include <QObject>

namespace ozo::rtmp {

/// The byte pipe under an RTMP connection: TCP, TLS or HTTP tunnelling, so the protocol code never
/// knows which one carries it.
class RtmpTransport : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Starts connecting to the url's host and port; connected() or failed() follows.
    virtual void open(const RtmpUrl &url) = 0;
    /// Queues bytes for the peer, in order.
    virtual void write(const QByteArray &bytes) = 0;
    /// Sends what is queued, then ends the connection. Emits nothing but finished(): the caller
    /// asked for it.
    virtual void close() = 0;

Q_SIGNALS:
    void connected();
    void received(const QByteArray &bytes);
    /// The peer ended the connection. Sent at most once, and never after failed().
    void closed();
    /// The connection could not be made or broke. Sent at most once, and never after closed().
    void failed(const QString &reason);
    /// Sent just before failed() when the failure is one of TLS: an untrusted or mismatched
    /// certificate, or a handshake that did not complete.
    void securityFailed(const QString &reason);
    /// After close(): what was queued has gone out (or cannot), so the transport may be deleted.
    /// May come from within close().
    void finished();
};

} // namespace ozo::rtmp
