#pragma once

#include "protocol/rtmp/RtmpCommand.h"
#include "protocol/rtmp/RtmpSession.h"
#include "protocol/rtmp/RtmpUrl.h"
#include "protocol/rtmp/SharedObjectMessage.h"
#include "protocol/rtmp/TransactionTable.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace ozo::rtmp {

class RtmpTransport;

/// An RTMP client connection: connect with arguments, calls in both directions, live streams
/// (publish, play, audio, video, data) and shared-object messages, over a pluggable byte pipe.
class RtmpClient : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        Idle = 1,
        Opening, ///< the transport is connecting
        Handshaking,
        Connecting, ///< connect sent, no answer yet
        Connected,
        Closed,
    };
    Q_ENUM(State)

    enum class ConnectResult
    {
        Success = 1,
        Rejected,
        Failed
    };
    Q_ENUM(ConnectResult)

    using ReplyHandler = std::function<void(const RtmpCommand &reply)>;
    /// A server-to-client call; the return value answers a call that wants one.
    using CallHandler = std::function<QVariant(const QVariantList &arguments)>;
    using TransportFactory = std::function<RtmpTransport *(const RtmpUrl &url)>;
    using SharedObjectHandler = std::function<void(const SharedObjectMessage &message)>;

    static inline const QString kConnectSuccess = QStringLiteral("NetConnection.Connect.Success");
    static inline const QString kConnectRejected = QStringLiteral("NetConnection.Connect.Rejected");
    static inline const QString kConnectFailed = QStringLiteral("NetConnection.Connect.Failed");
    static inline const QString kCallFailed = QStringLiteral("NetConnection.Call.Failed");

    /// Chunk streams this client sends on.
    static constexpr quint32 kConnectionChunkStream = 3;
    static constexpr quint32 kStreamChunkStream = 5;
    static constexpr quint32 kAudioChunkStream = 6;
    static constexpr quint32 kVideoChunkStream = 7;
    /// How long a closed transport may take to say goodbye before it is deleted anyway.
    static constexpr int kTransportGraceMs = 5000;

    explicit RtmpClient(QObject *parent = nullptr);
    ~RtmpClient() override;

    /// Makes the transport for an address; the default makes a TcpTransport for "rtmp", a
    /// TlsTransport (default TLS configuration) for "rtmps" and an HttpTunnelTransport for "rtmpt".
    /// The client owns what the factory returns.
    void setTransportFactory(TransportFactory factory) { m_transportFactory = std::move(factory); }

    /// Starts a connection. The command object carries app, flashVer, tcUrl, objectEncoding 0 and
    /// the usual capability fields; extraFields add to or replace them. Returns false (and emits
    /// nothing) for an address it cannot use or when not idle or closed.
    bool connectToServer(const QString &url, const QVariantList &arguments = {}, const QVariantMap &extraFields = {});
    /// Ends the connection. Emits neither connectFinished() nor closed(); waiting calls are dropped.
    void disconnectFromServer();

    /// Calls a method on the server. With neither handler the call asks for no answer (transaction
    /// id 0). Returns the transaction id, or -1 when there is no connection to call on.
    double call(const QString &method, const QVariantList &arguments, ReplyHandler onResult = {},
                ReplyHandler onError = {});
    /// Serves server-to-client calls of this name; a later registration replaces an earlier one.
    void registerHandler(const QString &method, CallHandler handler);
    void unregisterHandler(const QString &method);

    /// Asks for a message stream; onCreated gets its id.
    double createStream(std::function<void(quint32 streamId)> onCreated, ReplyHandler onError = {});
    void publish(quint32 streamId, const QString &name, const QString &type = QStringLiteral("live"));
    void play(quint32 streamId, const QString &name);
    void closeStream(quint32 streamId);
    void deleteStream(quint32 streamId);

    void sendAudio(quint32 streamId, quint32 timestampMs, const QByteArray &payload);
    void sendVideo(quint32 streamId, quint32 timestampMs, const QByteArray &payload);
    /// A data message (type 18), e.g. {"@setDataFrame", "onMetaData", {...}}.
    void sendData(quint32 streamId, const QVariantList &values, quint32 timestampMs = 0);
    /// Encodes and sends; false (nothing sent) when the message cannot be written or there is no
    /// connection to send on.
    bool sendSharedObjectMessage(const SharedObjectMessage &message);
    /// Hands the received messages of the shared object of that name to handler, for as long as
    /// receiver lives or until removeSharedObjectRoute(). Several receivers may take one name;
    /// they are served in the order they were added.
    void addSharedObjectRoute(const QString &name, QObject *receiver, SharedObjectHandler handler);
    void removeSharedObjectRoute(const QString &name, QObject *receiver);
    /// Sends Set Chunk Size and splits what follows at that size.
    bool setOutgoingChunkSize(quint32 chunkSize);

    State state() const { return m_state; }
    const RtmpUrl &url() const { return m_url; }

Q_SIGNALS:
    void stateChanged(ozo::rtmp::RtmpClient::State state);
    /// The one answer to connectToServer(): the server's `_result` or `_error` (code from its
    /// information object), or Failed with kConnectFailed when the link or the handshake failed
    /// (then info holds level, code and the reason as description).
    void connectFinished(ozo::rtmp::RtmpClient::ConnectResult result, const QString &code, const QVariantMap &info);
    /// The transport failed for a TLS reason; the failure itself follows as connectFinished() or closed().
    void securityFailed(const QString &reason);
    /// The link dropped after a successful connect.
    void closed();
    /// An onStatus report; stream 0 is the connection itself.
    void streamStatus(quint32 streamId, const QVariantMap &info);
    void audioReceived(quint32 streamId, quint32 timestampMs, const QByteArray &payload);
    void videoReceived(quint32 streamId, quint32 timestampMs, const QByteArray &payload);
    void dataReceived(quint32 streamId, quint32 timestampMs, const QVariantList &values);
    /// Every received shared-object message, after the routes of its name were served.
    void sharedObjectMessageReceived(const ozo::rtmp::SharedObjectMessage &message);

private:
    struct SharedObjectRoute
    {
        QPointer<QObject> receiver;
        SharedObjectHandler handler;
    };
    void routeSharedObjectMessage(const SharedObjectMessage &message);

    void setState(State state);
    void onTransportConnected();
    void onTransportReceived(const QByteArray &bytes);
    void onTransportEnded(const QString &reason);
    void dispatch(const RtmpMessage &message);
    void dispatchCommand(const RtmpCommand &command, quint32 streamId);
    void answerCall(const RtmpCommand &command, quint32 streamId);
    void sendCommand(const RtmpCommand &command, quint32 streamId, quint32 chunkStreamId);
    void sendMessage(RtmpMessage message);
    void flush();
    void finishConnect(ConnectResult result, const QString &code, const QVariantMap &info);
    void shutDown();
    bool canSend() const;
    static QVariantMap failureInfo(const QString &reason);
    void dispose(RtmpTransport *transport);

    State m_state = State::Idle;
    RtmpUrl m_url;
    TransportFactory m_transportFactory;
    QPointer<RtmpTransport> m_transport;
    std::unique_ptr<RtmpSession> m_session;
    TransactionTable m_transactions;
    QHash<QString, CallHandler> m_handlers;
    /// Shared-object routes by object name.
    QHash<QString, QList<SharedObjectRoute>> m_sharedObjectRoutes;
    bool m_connectAnswered = false;
};

} // namespace ozo::rtmp
