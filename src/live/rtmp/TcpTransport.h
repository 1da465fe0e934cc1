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
    void finish();

    QTcpSocket m_socket;
    bool m_ended = false;   // closed(), failed() or close() happened
    bool m_closing = false; // close() was called
    bool m_finished = false;
};

} // namespace ozo::rtmp
