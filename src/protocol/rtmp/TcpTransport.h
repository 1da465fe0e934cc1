/*
 * Carries bytes over unencrypted TCP, dropping writes while not connected; errors and
 * disconnections go through the base class's settle functions before anything is signalled.
 */
#pragma once

#include "protocol/rtmp/SocketTransport.h"

#include <QTcpSocket>

namespace ozo::rtmp {

/// RtmpTransport over a plain TCP socket.
class TcpTransport : public SocketTransport
{
    Q_OBJECT

public:
    explicit TcpTransport(QObject *parent = nullptr);

    void open(const RtmpUrl &url) override;
    void write(const QByteArray &bytes) override;

private:
    void onError(QAbstractSocket::SocketError error);
    void onDisconnected();

    QTcpSocket m_socket;
};

} // namespace ozo::rtmp
