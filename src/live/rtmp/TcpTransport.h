#pragma once

#include "live/rtmp/RtmpTransport.h"

#include <QTcpSocket>

namespace ozo::rtmp {

/// RtmpTransport over a plain TCP socket.
class TcpTransport : public RtmpTransport
{
    Q_OBJECT

public:
    explicit TcpTransport(QObject *parent = nullptr);

    void open(const RtmpUrl &url) override;
    void write(const QByteArray &bytes) override;
    void close() override;

private:
    void onError(QAbstractSocket::SocketError error);
    void onDisconnected();

    QTcpSocket m_socket;
    bool m_ended = false;   // closed(), failed() or close() happened
};

} // namespace ozo::rtmp
