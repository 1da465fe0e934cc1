#pragma once

#include "protocol/rtmp/RtmpCommand.h"
#include "protocol/rtmp/RtmpSession.h"
#include "protocol/rtmp/SharedObjectMessage.h"
#include "protocol/rtmp/TransactionTable.h"
#include "server/rtmp/ConnectDecision.h"
#include "server/rtmp/PeerChannel.h"
#include "server/rtmp/StreamSink.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace ozo::server {

class ClassServer;

/// One client's RTMP connection on the server side: the handshake and chunk stream (through
/// RtmpSession), connect, the bandwidth check and clock calls, the message streams it publishes
/// and plays, and the hand-over of class calls and shared-object messages to the ClassServer.
class ClientConnection : public QObject, public StreamSink
{
    Q_OBJECT

public:
    enum class State
    {
        AwaitingConnect = 1,
        Connected,
        Closing,
        Closed
    };

    static constexpr int kConnectTimeoutMs = 15000; ///< from accept to an answered connect
    static constexpr int kBandwidthCheckTimeoutMs = 5000;
    static constexpr int kBandwidthPayloadBytes = 32 * 1024;
    static constexpr double kMaxReportedKbit = 1e7;
    static constexpr int kMaxStreams = 16;
    /// What one peer may make the server hold: a message, and partial messages together.
    static constexpr quint32 kMaxMessageBytes = 8 * 1024 * 1024;
    static constexpr qint64 kMaxBufferedBytes = 32 * 1024 * 1024;
    /// Before its connect is answered a peer has sent nothing but the handshake and a small connect.
    static constexpr qint64 kMaxPreConnectBufferedBytes = 64 * 1024;
    /// Received bytes are taken in pieces of this size, so a budget is checked between pieces.
    static constexpr qsizetype kReceiveSliceBytes = 16 * 1024;
    static constexpr quint32 kChunkSize = 4096;
    static constexpr quint32 kWindowBytes = 2500000;
    static constexpr quint32 kCommandChunkStream = 3;
    static constexpr quint32 kStreamChunkStream = 5;

    ClientConnection(PeerChannel *channel, ClassServer *server, quint64 memberId);
    ~ClientConnection() override;

    quint64 memberId() const { return m_memberId; }
    State state() const { return m_state; }
    bool isAnonymous() const { return m_anonymous; }
    const QString &username() const { return m_identity.user.username; }
    const SeedUser &user() const { return m_identity.user; }
    const QString &session() const { return m_identity.session; }
    bool isSessionTeacher() const { return m_identity.sessionTeacher; }
    bool isInvisible() const { return m_identity.invisible; }
    /// Whether the server took this connection into its class session (and so must let it leave).
    bool hasJoined() const { return m_joined; }
    /// Time since the connect succeeded.
    qint64 connectedForMs() const { return m_connectedAt.isValid() ? m_connectedAt.elapsed() : 0; }
    QString scheme() const { return m_channel ? m_channel->scheme() : QString(); }
    QString peerText() const { return m_channel ? m_channel->peerText() : QString(); }
    QString peerAddress() const { return m_channel ? m_channel->peerAddress() : QString(); }
    /// The partial-message bytes this connection holds, as last told to the server's budget.
    qint64 accountedBytes() const { return m_accountedBytes; }
    /// Whether one of this connection's message streams publishes the name now.
    bool isPublishing(const QString &streamName) const;

    /// A call on the client; without a handler it asks for no answer.
    void call(const QString &method, const QVariantList &arguments);
    void answerResult(double transactionId, const QVariant &value);
    void answerError(double transactionId, const QString &code, const QString &description);
    void sendSharedObject(const rtmp::SharedObjectMessage &message);
    /// "disconnectionNotice" with the code, then the connection is closed.
    void sendDisconnectionNotice(int code);
    /// Sends what is queued and ends the connection; finished() follows.
    void close();

    void sendStreamMessage(const rtmp::RtmpMessage &message) override;
    void sendStreamStatus(quint32 streamId, const QString &code, const QString &description) override;
    qint64 pendingBytes() const override { return m_channel ? m_channel->pendingBytes() : 0; }

Q_SIGNALS:
    /// The connection has ended; sent once. The receiver deletes it.
    void finished(ozo::server::ClientConnection *connection);

private:
    struct StreamSlot
    {
        QString publishing;
        QString playing;
    };

    void onReceived(const QByteArray &bytes);
    void onChannelClosed();
    /// Tells the server's budget what is buffered now; false when a limit is passed.
    bool withinBudget();
    void dispatch(const rtmp::RtmpMessage &message);
    void onCommand(const rtmp::RtmpCommand &command, quint32 streamId);
    void handleCommand(const rtmp::RtmpCommand &command, quint32 streamId);
    void handleConnect(const rtmp::RtmpCommand &command);
    void accept(const ConnectDecision &decision, double transactionId);
    void startBandwidthCheck();
    void finishBandwidthCheck(double kbitDown, double latencyMs);
    void sendClock();
    void handleCreateStream(const rtmp::RtmpCommand &command);
    void handlePublish(const rtmp::RtmpCommand &command, quint32 streamId);
    void handlePlay(const rtmp::RtmpCommand &command, quint32 streamId);
    void stopStream(quint32 streamId, bool tellPublisher);
    void sendCommand(const rtmp::RtmpCommand &command, quint32 streamId, quint32 chunkStreamId);
    void sendStreamError(quint32 streamId, const QString &code, const QString &description);
    void sendUserControl(quint16 type, quint32 value);
    void send(const rtmp::RtmpMessage &message);
    void flush();

    QPointer<PeerChannel> m_channel;
    ClassServer *m_server;
    quint64 m_memberId;
    rtmp::RtmpSession m_session;
    rtmp::TransactionTable m_calls;
    State m_state = State::AwaitingConnect;
    bool m_joined = false;
    bool m_anonymous = false;
    bool m_connectSeen = false;
    ConnectDecision m_identity;
    QElapsedTimer m_connectedAt;
    QTimer m_connectTimer;
    QTimer m_dropTimer;
    QHash<quint32, StreamSlot> m_streams;
    quint32 m_nextStreamId = 1;
    bool m_finishedSent = false;
    bool m_clockSent = false;
    qint64 m_accountedBytes = 0;
    QTimer m_bandwidthTimer;
};

} // namespace ozo::server
