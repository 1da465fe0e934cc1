#pragma once

#include <QHash>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QTcpServer>

class QSslSocket;
class QTimer;

namespace ozo::server {

/// The rtmp listener, which takes rtmps and rtmpt on the same port too: it looks at the first byte
/// a connection sends, without taking it, and hands the socket on as plain RTMP, as TLS once the
/// handshake with the development certificate is done, or as HTTP for the tunnel. In TLS-only mode
/// (the rtmps and https listeners) every connection starts its TLS handshake at once.
/// A connection leaves the undecided set the moment it fails, closes or runs out of time, so no
/// number of silent or broken peers can stop the listener from taking the next one; when the set is
/// full, or one address holds its share of it, the oldest undecided connection gives way.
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

    enum class Mode
    {
        Shared = 1, ///< RTMP, TLS and HTTP, told apart by the first byte
        TlsOnly,    ///< TLS only, the handshake started at once
    };

    /// Clients of all three speak first and at once; one that says nothing is not one of them.
    static constexpr int kFirstByteTimeoutMs = 2000;
    static constexpr int kHandshakeTimeoutMs = 10000;
    /// Connections not yet handed on (silent, or in their TLS handshake) held at once.
    static constexpr int kMaxUndecided = 256;
    /// Of those, what one peer address may hold.
    static constexpr int kMaxUndecidedPerAddress = 64;
    /// Connections the system may queue for a listener before it takes them: a class joining at
    /// once must not wait for the system's retransmissions while the server catches up.
    static constexpr int kListenBacklog = 1024;

    explicit SharedPortServer(QObject *parent = nullptr) : SharedPortServer(Mode::Shared, parent) {}
    explicit SharedPortServer(Mode mode, QObject *parent = nullptr);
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
    /// Makes room for one more undecided connection from address by dropping the oldest ones.
    void makeRoomFor(const QHostAddress &address);
    /// Stops watching the socket; the caller hands it on or drops it.
    void release(QSslSocket *socket);
    void drop(QSslSocket *socket);

    Mode m_mode;
    QSslConfiguration m_tls;
    struct Undecided
    {
        QTimer *deadline = nullptr;
        quint64 order = 0; ///< when it came, to find the oldest
        QHostAddress address;
    };
    /// Each connection not handed on yet.
    QHash<QSslSocket *, Undecided> m_undecided;
    quint64 m_nextOrder = 0;
};

} // namespace ozo::server
