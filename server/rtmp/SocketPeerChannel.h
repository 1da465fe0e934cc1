/*
 * Carries one connection's bytes between a TCP or TLS socket and the server. close() lets queued
 * bytes go out first, while shed() gives them up; both lead to end(), which emits closed() once.
 */
#pragma once

#include "server/rtmp/PeerChannel.h"

#include <QPointer>
#include <QTcpSocket>

namespace ozo::server {

/// PeerChannel over an accepted TCP socket (a QSslSocket for rtmps). Takes ownership of the socket.
class SocketPeerChannel : public PeerChannel
{
    Q_OBJECT

public:
    static constexpr int kCloseGraceMs = 5000;

    SocketPeerChannel(QTcpSocket *socket, QString scheme, QObject *parent = nullptr);
    ~SocketPeerChannel() override;

    void write(const QByteArray &bytes) override;
    void close() override;
    qint64 pendingBytes() const override;
    void shed() override;
    QString scheme() const override { return m_scheme; }
    QString peerText() const override { return m_peer; }
    QString peerAddress() const override { return m_address; }

private:
    void end();
    void updateQueued();

    QPointer<QTcpSocket> m_socket;
    QString m_scheme;
    QString m_peer;
    QString m_address;
    bool m_ended = false;
    // Set before the queued abort runs, so writes in between are dropped.
    bool m_shedding = false;
};

} // namespace ozo::server
