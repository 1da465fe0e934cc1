#pragma once

#include "server/http/HttpRequestParser.h"
#include "server/rtmp/TunnelPeerChannel.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <memory>

class QTcpSocket;

namespace ozo::server {

/// RTMP tunnelled in HTTP: POST /fcs/ident2, /open/1, /send/<id>/<seq>, /idle/<id>/<seq> and
/// /close/<id>/<seq> with the type application/x-fcs, on an HTTP/1.1 server of its own (keep-alive,
/// bounded heads and bodies). Each opened session is a TunnelPeerChannel handed out by newChannel().
class RtmptServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxHttpConnections = 512;
    /// Of those, what one peer address may hold; its oldest gives way to a new one.
    static constexpr int kMaxHttpConnectionsPerAddress = 128;
    /// A request, once begun (or once the connection is taken in), must be complete this soon.
    static constexpr int kHttpHeadMs = 10000;
    static constexpr int kMaxSessions = 512;
    /// Of those, what one peer address may hold; its oldest session gives way to a new one.
    static constexpr int kMaxSessionsPerAddress = 32;
    static constexpr int kHttpIdleMs = 60000;

    explicit RtmptServer(QObject *parent = nullptr);
    ~RtmptServer() override;

    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    /// Serves an HTTP connection another listener took (the rtmp port's) as one of its own; it
    /// takes the socket over.
    void adopt(QTcpSocket *socket);

    /// What a tunnel request asks, read from its method, target and type alone.
    struct Request
    {
        enum class Kind
        {
            Identify = 1,
            Open,
            Send,
            Idle,
            Close,
            WrongMethod,
            WrongType,
            Unknown
        };
        Kind kind = Kind::Unknown;
        QString sessionId; ///< for Send, Idle and Close
    };
    static Request readRequest(const HttpRequest &request);

Q_SIGNALS:
    /// A new tunnel session; the receiver takes it over (it is parented to this server until then).
    void newChannel(ozo::server::PeerChannel *channel);

private:
    struct HttpConnection
    {
        QPointer<QTcpSocket> socket;
        HttpRequestParser parser;
        std::unique_ptr<QTimer> idle;
        std::unique_ptr<QTimer> head;
        QHostAddress address;
        quint64 order = 0;
    };

    void onNewConnection();
    void onReadable(QTcpSocket *socket);
    void dropConnection(QTcpSocket *socket);
    /// Answers one request; false when the connection is to close after the answer.
    bool answer(QTcpSocket *socket, const HttpRequest &request);
    void respond(QTcpSocket *socket, int status, const QByteArray &body, bool keepAlive);
    QString makeSessionId() const;
    /// Drops ended sessions, then ends the oldest ones that keep address (or, with an empty address,
    /// anyone) at or above limit.
    void makeRoom(const QString &address, int limit);

    QTcpServer m_server;
    QHash<QTcpSocket *, HttpConnection *> m_connections;
    quint64 m_nextConnection = 0;
    struct Session
    {
        QPointer<TunnelPeerChannel> channel;
        QString address;
        quint64 order = 0; ///< when it was opened, to find the oldest
    };
    QHash<QString, Session> m_sessions;
    quint64 m_nextOrder = 0;
};

} // namespace ozo::server
