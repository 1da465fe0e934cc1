/*
 * Runs the client side of an RTMP connection, one at a time, over a transport picked by the URL
 * scheme. Incoming bytes pass from the transport into the session, which yields whole messages;
 * these leave as signals, as answers to waiting transactions or as calls to registered handlers.
 * Outgoing messages are queued in the session and reach the transport only through flush, so a
 * sending path has to end in one. The state decides whether anything may be sent, and it is
 * changed before the matching signal goes out. A connection ends either from this side, where the
 * transport is given time to finish, or from the transport's side, where it is simply dropped.
 */
#include "protocol/rtmp/RtmpClient.h"

#include "protocol/rtmp/HttpTunnelTransport.h"
#include "protocol/rtmp/RtmpLogging.h"
#include "protocol/rtmp/RtmpTransport.h"
#include "protocol/rtmp/TcpTransport.h"
#include "protocol/rtmp/TlsTransport.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <utility>

namespace ozo::rtmp {

namespace {
// Zero asks for AMF0, the only encoding whose data, command and shared object messages are decoded
// in dispatch.
constexpr double kConnectObjectEncoding = 0;

/// Transports let go by their clients and still saying goodbye.
QList<QPointer<RtmpTransport>> &departingTransports()
{
    // The entries are weak: a transport that deletes itself leaves a null behind, which dispose
    // clears out the next time it runs.
    static QList<QPointer<RtmpTransport>> transports;
    return transports;
}

// Runs first thing when the application object goes, while its event loop still exists: what has
// not finished its goodbye by then goes with the application instead of outliving it.
void deleteDepartingTransports()
{
    // The list is emptied before anything is deleted, so the loop works on its own copy. Entries
    // that are null by now are harmless to delete.
    const QList<QPointer<RtmpTransport>> transports = std::exchange(departingTransports(), {});
    for (const QPointer<RtmpTransport> &t : transports)
        delete t.data();
}
} // namespace

RtmpClient::RtmpClient(QObject *parent) : QObject(parent)
{
    // The factory returns a transport without a parent; connectToServer takes it over. Null for
    // another scheme makes connectToServer return false before it has changed anything.
    m_transportFactory = [](const RtmpUrl &url) -> RtmpTransport * {
        if (url.scheme == QLatin1String("rtmp"))
            return new TcpTransport;
        if (url.scheme == QLatin1String("rtmps"))
            return new TlsTransport;
        if (url.scheme == QLatin1String("rtmpt"))
            return new HttpTunnelTransport;
        return nullptr;
    };
}

// Nothing is emitted and the session is not flushed here: only bytes already handed to the
// transport can still go out.
RtmpClient::~RtmpClient()
{
    if (m_transport)
        dispose(m_transport);
}

void RtmpClient::dispose(RtmpTransport *transport)
{
    // The transport outlives the client for its goodbye: deleting it at once would drop what is
    // still queued in the socket, and a tunnel would never send its close request.
    transport->disconnect(this);
    // Were the client still the parent, its destruction would delete the transport in the middle
    // of its goodbye.
    transport->setParent(nullptr);
    if (QCoreApplication::instance()) {
        // The static's initializer runs once, so the routine is registered a single time however
        // many transports are let go.
        static const bool routineAdded = (qAddPostRoutine(deleteDepartingTransports), true);
        Q_UNUSED(routineAdded);
        QList<QPointer<RtmpTransport>> &departing = departingTransports();
        departing.removeAll(nullptr);
        departing.append(transport);
    }
    // Connected before close() is called, because a transport may finish inside that call: the
    // HTTP tunnel does so when it has no session yet.
    connect(transport, &RtmpTransport::finished, transport, &QObject::deleteLater);
    // The upper limit for a goodbye that never finishes. The transport is the timer's context, so
    // nothing fires if it is gone earlier.
    QTimer::singleShot(kTransportGraceMs, transport, &QObject::deleteLater);
    transport->close();
}

void RtmpClient::setState(State state)
{
    // Entering the same state again is silent, so the closing paths need not check whether another
    // one got there first.
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

// Opening counts as well, since connect is queued before the link is up. The session object stays
// in place after a connection closes, so it is the state that stops sending then, not the pointer.
bool RtmpClient::canSend() const
{
    return m_session && (m_state == State::Handshaking || m_state == State::Connecting || m_state == State::Connected ||
                         m_state == State::Opening);
}

// False means that no attempt was started and the state is as before. True means only that one is
// under way: its outcome comes through connectFinished, unless disconnectFromServer ends it first.
bool RtmpClient::connectToServer(const QString &url, const QVariantList &arguments, const QVariantMap &extraFields)
{
    if (m_state != State::Idle && m_state != State::Closed) {
        qCWarning(lcRtmp) << "connect: already connecting or connected";
        return false;
    }
    const auto parsed = RtmpUrl::parse(url);
    if (!parsed) {
        qCWarning(lcRtmp) << "connect: not a usable RTMP address";
        return false;
    }
    RtmpTransport *transport = m_transportFactory ? m_transportFactory(*parsed) : nullptr;
    if (!transport) {
        qCWarning(lcRtmp) << "connect: no transport for" << parsed->scheme;
        return false;
    }
    if (m_transport) {
        m_transport->disconnect(this);
        m_transport->deleteLater();
    }
    m_url = *parsed;
    m_transport = transport;
    transport->setParent(this);
    // A new session for each attempt, so that nothing queued or half read on an earlier connection
    // carries over.
    m_session = std::make_unique<RtmpSession>(Handshake::Role::Client);
    // Each connection numbers its calls from 1, so connect is always transaction 1.
    m_transactions = TransactionTable();
    m_connectAnswered = false;

    connect(transport, &RtmpTransport::connected, this, &RtmpClient::onTransportConnected);
    connect(transport, &RtmpTransport::received, this, &RtmpClient::onTransportReceived);
    connect(transport, &RtmpTransport::closed, this,
            [this] { onTransportEnded(QStringLiteral("closed by the server")); });
    connect(transport, &RtmpTransport::failed, this, &RtmpClient::onTransportEnded);
    connect(transport, &RtmpTransport::securityFailed, this, &RtmpClient::securityFailed);

    QVariantMap object{
        {QStringLiteral("app"), m_url.appPath()},
        {QStringLiteral("flashVer"), QStringLiteral("LNX 11,2,202,0")},
        {QStringLiteral("tcUrl"), m_url.tcUrl()},
        {QStringLiteral("fpad"), false},
        {QStringLiteral("capabilities"), 15.0},
        {QStringLiteral("audioCodecs"), 3191.0},
        {QStringLiteral("videoCodecs"), 252.0},
        {QStringLiteral("videoFunction"), 1.0},
        {QStringLiteral("objectEncoding"), kConnectObjectEncoding},
    };
    // Inserted last, so a caller's field replaces the default of the same name: an extra
    // "flashVer" is sent instead of the one above.
    for (auto it = extraFields.cbegin(); it != extraFields.cend(); ++it)
        object.insert(it.key(), it.value());

    // The connect command waits in the session until the handshake is done.
    const double txn = m_transactions.add(
        [this](const RtmpCommand &reply) {
            const QVariantMap info = reply.info();
            // The state changes first, so a slot on connectFinished already finds the client
            // connected and can make calls.
            setState(State::Connected);
            finishConnect(ConnectResult::Success, info.value(QStringLiteral("code")).toString(), info);
        },
        [this](const RtmpCommand &reply) {
            const QVariantMap info = reply.info();
            const QString code = info.value(QStringLiteral("code")).toString();
            // The link is taken down before the refusal is reported, so slots on connectFinished
            // see the closed state. The info was copied out beforehand.
            shutDown();
            finishConnect(code == kConnectRejected ? ConnectResult::Rejected : ConnectResult::Failed, code, info);
        });
    // This has to precede sendCommand: in Idle or Closed, sendMessage would drop the connect
    // command with a warning.
    setState(State::Opening);
    sendCommand(RtmpCommand{QStringLiteral("connect"), txn, object, arguments}, 0, kConnectionChunkStream);
    qCInfo(lcRtmp) << "connecting to" << m_url.host << m_url.port << "app" << m_url.appPath();
    // Opened last, when the signals are wired and connect is queued, so a transport that reports
    // at once finds everything in place.
    transport->open(m_url);
    return true;
}

// The caller learns of this through stateChanged alone: neither closed nor connectFinished is
// emitted.
void RtmpClient::disconnectFromServer()
{
    if (m_state == State::Idle || m_state == State::Closed)
        return;
    m_connectAnswered = true; // a connect still waiting gets no answer: the caller ended it
    shutDown();
}

void RtmpClient::shutDown()
{
    m_transactions.clear();
    if (m_transport) {
        // Whatever is still queued must reach the transport before dispose closes it, since writes
        // after that are not sent.
        flush();
        dispose(m_transport);
        m_transport = nullptr;
    }
    // The signal comes last, with m_transport already null, so a slot that reacts to it does not
    // meet the transport just let go.
    setState(State::Closed);
}

// Reports an attempt at most once. The flag is set before the signal, so a slot that ends the
// connection cannot cause a second report.
void RtmpClient::finishConnect(ConnectResult result, const QString &code, const QVariantMap &info)
{
    if (m_connectAnswered)
        return;
    m_connectAnswered = true;
    qCInfo(lcRtmp) << "connect:" << result << code;
    Q_EMIT connectFinished(result, code, info);
}

void RtmpClient::onTransportConnected()
{
    setState(State::Handshaking);
    // The session has no access to the transport: start only prepares the handshake bytes, and
    // flush sends them.
    m_session->start();
    flush();
}

void RtmpClient::onTransportReceived(const QByteArray &bytes)
{
    if (!m_session)
        return;
    if (lcRtmpWire().isDebugEnabled())
        qCDebug(lcRtmpWire) << "in" << hexDump(bytes).constData();
    // Compared with the value after receive, this catches the one call in which the handshake
    // completes.
    const bool wasEstablished = m_session->isEstablished();
    m_session->receive(bytes);
    if (!wasEstablished && m_session->isEstablished() && m_state == State::Handshaking)
        setState(State::Connecting);

    QPointer<RtmpClient> guard(this);
    RtmpMessage message;
    // One delivery may hold several messages or only part of one. Slots run inside dispatch, so
    // the client's existence is tested before its state, and messages left over after a close are
    // dropped.
    while (m_session && m_session->readMessage(&message)) {
        dispatch(message);
        if (!guard || m_state == State::Closed)
            return;
    }
    // Checked after the loop, so messages read before the error are still delivered.
    if (m_session && m_session->hasError()) {
        qCWarning(lcRtmp) << "protocol error from the server; closing";
        // Taken before shutDown, which overwrites the state. It decides between closed for a
        // working connection and a failed connect for one not yet accepted.
        const bool wasConnected = m_state == State::Connected;
        shutDown();
        if (wasConnected)
            Q_EMIT closed();
        else
            finishConnect(ConnectResult::Failed, kConnectFailed, failureInfo(QStringLiteral("protocol error")));
        return;
    }
    // Sends what this delivery gave rise to, including replies from answerCall, which does not
    // flush by itself.
    flush();
}

// The link is already gone, so there is no flush and no goodbye as in shutDown. The transport is
// deleted later rather than now because this runs inside one of its own signals.
void RtmpClient::onTransportEnded(const QString &reason)
{
    qCInfo(lcRtmp) << "link ended:" << reason;
    const bool wasConnected = m_state == State::Connected;
    m_transactions.clear();
    if (m_transport) {
        m_transport->disconnect(this);
        m_transport->deleteLater();
        m_transport = nullptr;
    }
    setState(State::Closed);
    if (wasConnected)
        Q_EMIT closed();
    else
        finishConnect(ConnectResult::Failed, kConnectFailed, failureInfo(reason));
}

// Has the shape of a server's info object, so slots on connectFinished read local failures and
// refusals by the same keys.
QVariantMap RtmpClient::failureInfo(const QString &reason)
{
    return {{QStringLiteral("level"), QStringLiteral("error")},
            {QStringLiteral("code"), kConnectFailed},
            {QStringLiteral("description"), reason}};
}

void RtmpClient::dispatch(const RtmpMessage &m)
{
    switch (m.typeId) {
    case RtmpMessage::Audio:
        Q_EMIT audioReceived(m.streamId, m.timestampMs, m.payload);
        return;
    case RtmpMessage::Video:
        Q_EMIT videoReceived(m.streamId, m.timestampMs, m.payload);
        return;
    case RtmpMessage::DataAmf0: {
        // An unreadable payload costs only this message; the connection goes on. The same holds
        // for shared object messages and commands below.
        if (const auto values = decodeDataMessage(m.payload))
            Q_EMIT dataReceived(m.streamId, m.timestampMs, *values);
        else
            qCWarning(lcRtmp) << "unreadable data message on stream" << m.streamId;
        return;
    }
    case RtmpMessage::SharedObjectAmf0: {
        SharedObjectMessage::DecodeError error = SharedObjectMessage::DecodeError::None;
        if (const auto so = SharedObjectMessage::decode(m.payload, &error))
            routeSharedObjectMessage(*so);
        else
            qCWarning(lcRtmp) << "unreadable shared object message, error" << int(error);
        return;
    }
    case RtmpMessage::CommandAmf0: {
        if (const auto command = RtmpCommand::decode(m.payload))
            dispatchCommand(*command, m.streamId);
        else
            qCWarning(lcRtmp) << "unreadable command on stream" << m.streamId;
        return;
    }
    default:
        // Control messages were handled by the session; AMF3 and aggregate messages are not
        // sent to a client that asked for AMF0.
        if (m.typeId > RtmpMessage::SetPeerBandwidth)
            qCDebug(lcRtmp) << "ignoring message type" << m.typeId;
        return;
    }
}

void RtmpClient::dispatchCommand(const RtmpCommand &command, quint32 streamId)
{
    if (command.isResult() || command.isError()) {
        // The caller's handler runs here, inside a socket signal: nothing it throws may leave.
        bool matched = false;
        try {
            matched = m_transactions.resolve(command);
        } catch (const std::exception &e) {
            // An exception can only come from a handler that was found, so the answer counts as
            // matched and is not also logged as unexpected.
            matched = true;
            qCWarning(lcRtmp) << "answer handler failed:" << e.what();
        } catch (...) {
            matched = true;
            qCWarning(lcRtmp) << "answer handler failed";
        }
        if (!matched)
            qCDebug(lcRtmp) << "answer to no waiting call, transaction" << command.transactionId;
        return;
    }
    // Handled before the lookup in m_handlers, so a handler registered under this name is not
    // called.
    if (command.name == QLatin1String("onStatus")) {
        Q_EMIT streamStatus(streamId, command.info());
        return;
    }
    answerCall(command, streamId);
}

void RtmpClient::answerCall(const RtmpCommand &command, quint32 streamId)
{
    const auto it = m_handlers.constFind(command.name);
    // Transaction 0 marks a call whose sender expects no answer, so not even an error goes back.
    const bool wantsAnswer = command.transactionId != 0;
    if (it == m_handlers.cend()) {
        qCDebug(lcRtmp) << "no handler for server call" << command.name;
        if (wantsAnswer) {
            const QVariantMap info{
                {QStringLiteral("level"), QStringLiteral("error")},
                {QStringLiteral("code"), kCallFailed},
                {QStringLiteral("description"), QStringLiteral("Method not found (%1).").arg(command.name)}};
            sendCommand(RtmpCommand{RtmpCommand::kError, command.transactionId, QVariant(), {info}}, streamId,
                        kConnectionChunkStream);
        }
        return;
    }
    // The handler is copied: it may replace itself while it runs.
    const CallHandler handler = it.value();
    QVariant result;
    bool ok = true;
    try {
        result = handler(command.arguments);
    } catch (const std::exception &e) {
        ok = false;
        qCWarning(lcRtmp) << "handler for" << command.name << "failed:" << e.what();
    } catch (...) {
        ok = false;
        qCWarning(lcRtmp) << "handler for" << command.name << "failed";
    }
    // Checked again because the handler may have closed the connection while it ran.
    if (!wantsAnswer || !canSend())
        return;
    if (ok) {
        sendCommand(RtmpCommand{RtmpCommand::kResult, command.transactionId, QVariant(), {result}}, streamId,
                    kConnectionChunkStream);
    } else {
        // The exception's text stays in the local log; the server gets only the level and the
        // code.
        const QVariantMap info{{QStringLiteral("level"), QStringLiteral("error")},
                               {QStringLiteral("code"), kCallFailed}};
        sendCommand(RtmpCommand{RtmpCommand::kError, command.transactionId, QVariant(), {info}}, streamId,
                    kConnectionChunkStream);
    }
}

void RtmpClient::registerHandler(const QString &method, CallHandler handler)
{
    m_handlers.insert(method, std::move(handler));
}

void RtmpClient::unregisterHandler(const QString &method)
{
    m_handlers.remove(method);
}

// Returns -1 when nothing could be sent, in which case neither handler will run. Without handlers
// the call goes out as transaction 0 and uses up no number; otherwise the number is returned, 2
// for the first such call after connect.
double RtmpClient::call(const QString &method, const QVariantList &arguments, ReplyHandler onResult,
                        ReplyHandler onError)
{
    if (!canSend()) {
        qCWarning(lcRtmp) << "call" << method << "without a connection";
        return -1;
    }
    const double txn = (onResult || onError) ? m_transactions.add(std::move(onResult), std::move(onError)) : 0;
    sendCommand(RtmpCommand{method, txn, QVariant(), arguments}, 0, kConnectionChunkStream);
    flush();
    return txn;
}

double RtmpClient::createStream(std::function<void(quint32 streamId)> onCreated, ReplyHandler onError)
{
    return call(
        QStringLiteral("createStream"), {},
        [onCreated = std::move(onCreated)](const RtmpCommand &reply) {
            const double id = reply.arguments.value(0).toDouble();
            // A quint32 ends just below 4294967296, and converting a double outside its range is
            // undefined. So 1 is passed on as 1, while 4294967296, a negative number or a missing
            // argument reaches onCreated as 0, meaning no usable stream.
            if (onCreated)
                onCreated(id > 0 && id < 4294967296.0 ? quint32(id) : 0);
        },
        onError ? std::move(onError)
                : ReplyHandler([](const RtmpCommand &) { qCWarning(lcRtmp) << "createStream refused"; }));
}

void RtmpClient::publish(quint32 streamId, const QString &name, const QString &type)
{
    // Sent as transaction 0, so there is no answer to wait for: the server reports the outcome by
    // onStatus, which arrives as streamStatus. The same goes for play.
    sendCommand(RtmpCommand{QStringLiteral("publish"), 0, QVariant(), {name, type}}, streamId, kStreamChunkStream);
    flush();
}

void RtmpClient::play(quint32 streamId, const QString &name)
{
    sendCommand(RtmpCommand{QStringLiteral("play"), 0, QVariant(), {name}}, streamId, kStreamChunkStream);
    flush();
}

void RtmpClient::closeStream(quint32 streamId)
{
    sendCommand(RtmpCommand{QStringLiteral("closeStream"), 0, QVariant(), {}}, streamId, kStreamChunkStream);
    flush();
}

void RtmpClient::deleteStream(quint32 streamId)
{
    // Unlike closeStream, which travels on the stream it concerns, this goes on stream 0 and names
    // the stream in its argument.
    sendCommand(RtmpCommand{QStringLiteral("deleteStream"), 0, QVariant(), {double(streamId)}}, 0,
                kConnectionChunkStream);
    flush();
}

void RtmpClient::sendAudio(quint32 streamId, quint32 timestampMs, const QByteArray &payload)
{
    // Audio and video each have their own chunk stream, so the chunks of a large video frame can
    // be interleaved with audio.
    sendMessage(RtmpMessage{RtmpMessage::Audio, streamId, timestampMs, payload, kAudioChunkStream});
    flush();
}

void RtmpClient::sendVideo(quint32 streamId, quint32 timestampMs, const QByteArray &payload)
{
    sendMessage(RtmpMessage{RtmpMessage::Video, streamId, timestampMs, payload, kVideoChunkStream});
    flush();
}

void RtmpClient::sendData(quint32 streamId, const QVariantList &values, quint32 timestampMs)
{
    sendMessage(
        RtmpMessage{RtmpMessage::DataAmf0, streamId, timestampMs, encodeDataMessage(values), kStreamChunkStream});
    flush();
}

// True means handed on for sending, not accepted by the server. False also covers a message that
// encodes to nothing; RemoteSharedObject::setValue then leaves its slot as it was.
bool RtmpClient::sendSharedObjectMessage(const SharedObjectMessage &message)
{
    if (!canSend()) {
        qCWarning(lcRtmp) << "shared object message for" << message.name << "not sent: no connection";
        return false;
    }
    const QByteArray payload = message.encode();
    if (payload.isEmpty())
        return false;
    sendMessage(RtmpMessage{RtmpMessage::SharedObjectAmf0, 0, 0, payload, kConnectionChunkStream});
    flush();
    return true;
}

void RtmpClient::addSharedObjectRoute(const QString &name, QObject *receiver, SharedObjectHandler handler)
{
    if (!receiver || !handler)
        return;
    // Routes add up: several receivers may share a name, and each gets every message for it.
    m_sharedObjectRoutes[name].append(SharedObjectRoute{receiver, std::move(handler)});
}

void RtmpClient::removeSharedObjectRoute(const QString &name, QObject *receiver)
{
    const auto it = m_sharedObjectRoutes.find(name);
    if (it == m_sharedObjectRoutes.end())
        return;
    // Routes whose receiver is already gone are cleared out along with the one asked for.
    it->removeIf([receiver](const SharedObjectRoute &r) { return !r.receiver || r.receiver == receiver; });
    if (it->isEmpty())
        m_sharedObjectRoutes.erase(it);
}

void RtmpClient::routeSharedObjectMessage(const SharedObjectMessage &message)
{
    // A copy: a handler may add or remove routes, or close the connection.
    const QList<SharedObjectRoute> routes = m_sharedObjectRoutes.value(message.name);
    QPointer<RtmpClient> guard(this);
    for (const SharedObjectRoute &route : routes) {
        // Tested just before each call, since an earlier handler may have deleted this receiver.
        // One that merely removed its route meanwhile still gets this message from the copy.
        if (route.receiver)
            route.handler(message);
        if (!guard)
            return;
    }
    if (routes.isEmpty())
        qCDebug(lcRtmp) << "no shared object" << message.name << "open for a received message";
    // Emitted whether or not a route took the message, and after the routes have run.
    Q_EMIT sharedObjectMessageReceived(message);
}

bool RtmpClient::setOutgoingChunkSize(quint32 chunkSize)
{
    // canSend comes first because it also makes sure that there is a session to ask.
    if (!canSend() || !m_session->setOutgoingChunkSize(chunkSize))
        return false;
    flush();
    return true;
}

// Only queues the command; the caller has to flush, or leave that to the end of
// onTransportReceived.
void RtmpClient::sendCommand(const RtmpCommand &command, quint32 streamId, quint32 chunkStreamId)
{
    qCDebug(lcRtmp) << "send" << command.name << "transaction" << command.transactionId << "stream" << streamId;
    sendMessage(RtmpMessage{RtmpMessage::CommandAmf0, streamId, 0, command.encode(), chunkStreamId});
}

void RtmpClient::sendMessage(RtmpMessage message)
{
    if (!canSend()) {
        qCWarning(lcRtmp) << "message type" << message.typeId << "not sent: no connection";
        return;
    }
    m_session->send(message);
}

void RtmpClient::flush()
{
    // Without a transport the bytes stay in the session, because takeOutgoing is not reached.
    if (!m_session || !m_transport || !m_session->hasOutgoing())
        return;
    const QByteArray out = m_session->takeOutgoing();
    if (lcRtmpWire().isDebugEnabled())
        qCDebug(lcRtmpWire) << "out" << hexDump(out).constData();
    m_transport->write(out);
}

} // namespace ozo::rtmp
