#pragma once

#include <QHash>
#include <QSslConfiguration>
#include <QTcpServer>

class QSslSocket;
class QTimer;

namespace ozo::server {

/// The rtmp listener, which takes rtmps and rtmpt on the same port too: it looks at the first byte
/// a connection sends, without taking it, and hands the socket on as plain RTMP, as TLS once the
/// handshake with the development certificate is done, or as HTTP for the tunnel.
class SharedPortServer : public QTcpServer
{
    Q_OBJECT

public:
    enum class Protocol
    {
        Rtmp = 1,
        Tls,
        Http,
        Unknown,
    };

    /// Clients of all three speak first and at once; one that says nothing is not one of them.
    static constexpr int kFirstByteTimeoutMs = 3000;
    static constexpr int kHandshakeTimeoutMs = 10000;
    /// Connections not yet handed on (silent, or in their TLS handshake) held at once.
    static constexpr int kMaxUndecided = 256;

    explicit SharedPortServer(QObject *parent = nullptr);
    ~SharedPortServer() override;

    void setSslConfiguration(const QSslConfiguration &configuration) { m_tls = configuration; }
    /// What a connection that begins with this byte speaks.
    static Protocol protocolOf(uchar firstByte);
    /// Stops listening and ends the connections not handed on yet.
    void stop();

Q_SIGNALS:
    // Each receiver takes the socket over; until then it is a child of this server.
    void rtmpConnection(QTcpSocket *socket);
    /// The TLS handshake is done; RTMP follows inside.
    void tlsConnection(QSslSocket *socket);
    void httpConnection(QTcpSocket *socket);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void onReadable(QSslSocket *socket);
    void startTls(QSslSocket *socket);
    /// Stops watching the socket; the caller hands it on or drops it.
    void release(QSslSocket *socket);
    void drop(QSslSocket *socket);

    QSslConfiguration m_tls;
    /// The deadline of each connection not handed on yet.
    QHash<QSslSocket *, QTimer *> m_undecided;
};

} // namespace ozo::server
