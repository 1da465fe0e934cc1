#pragma once

#include "protocol/rtmp/RtmpCommand.h"
#include "protocol/rtmp/SharedObjectMessage.h"
#include "server/common/ServerOptions.h"
#include "server/rtmp/ClassRoom.h"
#include "server/rtmp/ConnectDecision.h"
#include "server/rtmp/LiveStream.h"
#include "server/rtmp/RtmptServer.h"
#include "server/rtmp/SharedPortServer.h"
#include "server/storage/ClassRecorder.h"
#include "server/storage/Seed.h"
#include "server/storage/SharedObjectPersistence.h"
#include "server/storage/SharedObjectStore.h"
#include "server/storage/StreamRecorder.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ozo::server {

class ClientConnection;
class PeerChannel;

/// The media side of the local class server: listens for RTMP on rtmp, rtmps and rtmpt (the rtmp port
/// takes all three), decides who may connect, answers the class calls, keeps the class sessions'
/// shared objects and clocks, relays live streams and records them.
class ClassServer : public QObject
{
    Q_OBJECT

public:
    /// The first connect argument every class client sends.
    static inline const QString kClientKind = QStringLiteral("quilo-participant");
    static constexpr int kConnectArgumentCount = 6;
    static constexpr int kMaxConnections = 1024;
    static constexpr int kMaxChatMessageLength = 10000;
    /// Messages one participant who is not a host may keep in the class session's chat.
    static constexpr int kMaxChatMessagesPerMember = 2000;
    static constexpr int kMaxStreamNameLength = 256;
    static constexpr int kMaxObjectNameLength = 512;
    /// Connections that have not been answered a connect within kConnectGraceMs, held per peer address.
    static constexpr int kMaxAwaitingPerAddress = 32;
    static constexpr int kConnectGraceMs = 2000;
    /// Connections of one address that wait for their connect, however young.
    static constexpr int kMaxJoiningPerAddress = 256;
    /// Recordings kept of one stream name published again and again.
    static constexpr int kMaxRecordingsPerName = 1000;
    /// The partial messages of all connections together.
    static constexpr qint64 kMaxBufferedTotalBytes = 512LL * 1024 * 1024;
    /// What all connections together may leave unread; past it the slowest readers are dropped.
    static constexpr qint64 kMaxQueuedTotalBytes = 256LL * 1024 * 1024;
    /// Who holds a login token: the user name, or empty for none.
    using LoginCheck = std::function<QString(const QByteArray &token)>;
    /// Folder of the recordings of streams published outside any class session.
    static inline const QString kAnonymousRecordings = QStringLiteral("anonymous");

    ClassServer(ServerOptions options, Seed seed, QObject *parent = nullptr);
    ~ClassServer() override;

    /// Makes the data folder and the certificates, restores stored objects and starts listening.
    bool start(QString *error);
    /// Saves what is to be kept and ends every connection and stream.
    void stop();

    /// The listeners by scheme, in the order of the ready line ("rtmp", "rtmps", "rtmpt").
    QList<QPair<QString, quint16>> listeningPorts() const;

    const ServerOptions &options() const { return m_options; }
    const Seed &seed() const { return m_seed; }
    Seed &seed() { return m_seed; }
    SharedObjectStore &store() { return m_store; }
    /// The recordings of the class sessions' shared objects.
    ClassRecorder &recorder() { return m_recorder; }
    /// A further recording format for every published stream.
    void addRecorderFactory(StreamRecorderFactory factory) { m_recorderFactories.append(std::move(factory)); }
    QString recordingsFolder() const;

    /// How a connect's login token is checked (the web side's sessions); none refuses every token.
    void setLoginCheck(LoginCheck check) { m_loginCheck = std::move(check); }

    /// Takes a new connection over the byte pipe (and owns it): what the listeners do with each
    /// socket and tunnel session, and what a harness does with a pipe of its own.
    void acceptChannel(PeerChannel *channel);

    // Used by the connections.
    /// Adds delta to the partial-message bytes of all connections; false once over the budget.
    bool accountBuffered(qint64 delta)
    {
        m_bufferedTotal += delta;
        return m_bufferedTotal <= kMaxBufferedTotalBytes;
    }
    ConnectDecision admit(const QVariantMap &commandObject, const QVariantList &arguments);
    void joined(ClientConnection *connection);
    /// registerSharedObject, finishClass, sendMessage, allowStream.
    bool isClassCall(const QString &method) const;
    void classCall(ClientConnection *connection, const rtmp::RtmpCommand &command);
    void sharedObjectMessage(ClientConnection *connection, const rtmp::SharedObjectMessage &message);
    /// What the checks publishing and playing share decide: a name that is unsafe is refused, an
    /// anonymous connection uses any stream but the class's; a class connection goes on to the rules
    /// of its own session.
    enum class StreamAccess
    {
        Refused,
        Allowed,
        ClassRules
    };
    StreamAccess openStreamAccess(const ClientConnection *connection, const QString &streamName, const QString &verb,
                                  QString *why) const;
    bool mayPublish(const ClientConnection *connection, const QString &streamName, QString *why) const;
    bool mayPlay(const ClientConnection *connection, const QString &streamName, QString *why) const;
    /// The live stream of that name, made when missing.
    LiveStream *liveStream(const QString &streamName, const QString &session);
    /// Forgets the stream when it has neither a publisher nor players.
    void releaseStream(const QString &streamName);
    std::vector<std::unique_ptr<StreamRecorder>> recordersFor(const QString &session, const QString &streamName);
    void publishingEnded(ClientConnection *connection, const QString &streamName);
    ClassRoom *room(const QString &session);

private:
    struct AwaitingOfAddress
    {
        int all = 0;
        int late = 0; ///< past kConnectGraceMs
        ClientConnection *oldest = nullptr;
    };

    AwaitingOfAddress awaitingFrom(const QString &address) const;
    void closeLateAwaiting();
    void onConnectionFinished(ClientConnection *connection);
    void registerSharedObject(ClientConnection *c, const rtmp::RtmpCommand &command);
    void finishClass(ClientConnection *c, const rtmp::RtmpCommand &command);
    void sendMessage(ClientConnection *c, const rtmp::RtmpCommand &command);
    void allowStream(ClientConnection *c, const rtmp::RtmpCommand &command);
    bool isObjectOfSession(const QString &session, const QString &objectName) const;
    void deliver(SharedObjectClient::MemberId member, const rtmp::SharedObjectMessage &message);
    /// Past the output budget: drops the connections that hold the most unread bytes.
    void shedSlowestReaders();
    void onObjectUsed(const StoredSharedObject &object, SharedObjectClient::MemberId member);
    SharedObjectClient clientOf(const ClientConnection *c) const;
    QList<ClientConnection *> connectionsOf(const QString &session) const;
    QVariantMap userRecord(const SeedUser &user) const;

    ServerOptions m_options;
    Seed m_seed;
    SharedObjectStore m_store;
    ClassRecorder m_recorder; ///< after the store, which tells it of each change
    std::unique_ptr<SharedObjectPersistence> m_persistence;
    SharedPortServer m_rtmp;
    SharedPortServer m_rtmps{SharedPortServer::Mode::TlsOnly};
    RtmptServer m_rtmpt;
    quint64 m_nextMemberId = 1;
    std::map<quint64, ClientConnection *> m_connections;
    QHash<QString, ClientConnection *> m_byUser; ///< the newest connection of each participant
    QHash<QString, ClassRoom *> m_rooms;
    QHash<QString, LiveStream *> m_streams;
    QList<StreamRecorderFactory> m_recorderFactories;
    bool m_stopping = false;
    bool m_firstConnectFailed = false;
    LoginCheck m_loginCheck;
    qint64 m_bufferedTotal = 0;
    QTimer m_awaitingTimer;
};

} // namespace ozo::server
