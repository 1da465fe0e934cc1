/*
 * Drives one RTMP peer from its first bytes to its end: bytes from the channel go through the
 * session, come out as messages, and are dispatched as commands, shared-object messages or stream
 * media. Apart from answers to the server's own calls, nothing takes effect until a connect is
 * accepted. From then on a slot for each stream id records the name it publishes or plays, while
 * the live streams themselves are held by the server. Output collects in the session until flush
 * hands it to the channel. Closing and shedding leave the cleanup to onChannelClosed, which
 * releases the slots and reports the end once.
 */
#include "server/rtmp/ClientConnection.h"

#include "protocol/rtmp/ControlMessages.h"
#include "protocol/rtmp/UserControlEvent.h"
#include "server/common/ServerLogging.h"
#include "server/rtmp/ClassServer.h"
#include "server/rtmp/LiveStream.h"

#include <QRandomGenerator>

#include <cmath>
#include <memory>

namespace ozo::server {

using rtmp::RtmpCommand;
using rtmp::RtmpMessage;
using rtmp::SharedObjectMessage;

namespace {

const QString kCallFailed = QStringLiteral("NetConnection.Call.Failed");

// The info object carried both by onStatus messages and by error answers; level is "status" or
// "error", and clients tell the cases apart by code.
QVariantMap statusInfo(const QString &level, const QString &code, const QString &description)
{
    return {
        {QStringLiteral("level"), level}, {QStringLiteral("code"), code}, {QStringLiteral("description"), description}};
}

} // namespace

// Becomes the channel's parent, so the channel lives no longer than the connection. The connect
// timer runs from here on, and a peer that stays silent is closed by it.
ClientConnection::ClientConnection(PeerChannel *channel, ClassServer *server, quint64 memberId)
    : m_channel(channel), m_server(server), m_memberId(memberId),
      m_session(rtmp::Handshake::Role::Server, rtmp::ChunkReader::Limits{kMaxMessageBytes, kMaxBufferedBytes})
{
    channel->setParent(this);
    connect(channel, &PeerChannel::received, this, &ClientConnection::onReceived);
    connect(channel, &PeerChannel::closed, this, &ClientConnection::onChannelClosed);

    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(kConnectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        qCInfo(lcServerRtmp) << peerText() << "sent no connect in time; closing";
        close();
    });
    m_connectTimer.start();
    m_acceptedAt.start();

    // Only armed in accept, and only when the fault options ask for a drop.
    m_dropTimer.setSingleShot(true);
    connect(&m_dropTimer, &QTimer::timeout, this, [this] {
        qCInfo(lcServerRtmp) << "dropping" << peerText() << "(fault mode)";
        close();
    });
    m_bandwidthTimer.setSingleShot(true);
    connect(&m_bandwidthTimer, &QTimer::timeout, this, [this] {
        // A client that does not answer the check still gets its clock.
        qCInfo(lcServerRtmp) << username() << "did not answer the bandwidth check";
        // Forgets the unanswered check, so a late answer finds no handler. The client then gets
        // the clock without an onBWDone before it.
        m_calls.clear();
        sendClock();
    });
    qCDebug(lcServerRtmp) << "new" << channel->scheme() << "connection from" << channel->peerText();
}

ClientConnection::~ClientConnection()
{
    // No signal of the channel may reach this object while it is being torn down.
    if (m_channel)
        m_channel->disconnect(this);
}

// Idle slots hold an empty name, so the answer means something only for a streamName that is not
// empty.
bool ClientConnection::isPublishing(const QString &streamName) const
{
    for (const StreamSlot &s : m_streams) {
        if (s.publishing == streamName)
            return true;
    }
    return false;
}

// Feeds the bytes to the session in slices and handles every complete message after each one. The
// budgets are checked between slices, so one huge read cannot pile up partial messages unmeasured:
// a read of two and a half slices is measured three times.
void ClientConnection::onReceived(const QByteArray &bytes)
{
    // Handling a message can end the connection, and whoever hears finished may delete it; after
    // each dispatch the guard tells whether members may still be touched.
    QPointer<ClientConnection> guard(this);
    for (qsizetype at = 0; at < bytes.size(); at += kReceiveSliceBytes) {
        if (m_state == State::Closed)
            return;
        m_session.receive(bytes.constData() + at, qMin(kReceiveSliceBytes, bytes.size() - at));
        RtmpMessage message;
        while (m_state != State::Closed && m_session.readMessage(&message)) {
            dispatch(message);
            if (!guard)
                return;
        }
        // Looked at only after the loop, so complete messages that came before the broken bytes
        // are still handled.
        if (m_session.hasError()) {
            qCInfo(lcServerRtmp) << peerText() << "broke the protocol (" << int(m_session.error()) << "); closing";
            close();
            return;
        }
        if (!withinBudget()) {
            close();
            return;
        }
    }
    // Sends what was queued during reading and not yet flushed by a handler. The early returns
    // above need no flush, since close does its own.
    flush();
}

// Reports only the change since the last call, so the server's total stays a sum over connections.
// With 1000 bytes held before and 400 now, delta is -600 and the total shrinks by 600.
bool ClientConnection::withinBudget()
{
    const qint64 now = m_session.reader().bufferedBytes();
    const qint64 delta = now - m_accountedBytes;
    m_accountedBytes = now;
    // Told to the server before the connection's own limit is tested, so the total matches
    // m_accountedBytes even when this returns false.
    const bool fitsServer = m_server->accountBuffered(delta);
    // A peer that has not been accepted gets its own limit in place of the one for connected
    // clients.
    const qint64 limit = m_state == State::Connected ? kMaxBufferedBytes : kMaxPreConnectBufferedBytes;
    if (now > limit) {
        qCInfo(lcServerRtmp) << peerText() << "holds" << now << "bytes of partial messages"
                             << (m_state == State::Connected ? "" : "before its connect") << "; closing";
        return false;
    }
    // When the shared budget is spent, only a connection that has just grown is closed. One that
    // holds steady or shrinks may stay, so its partial messages can complete and free their bytes.
    if (!fitsServer && delta > 0) {
        qCWarning(lcServerRtmp) << "the server's budget for partial messages is spent; closing" << peerText();
        return false;
    }
    return true;
}

// Sorts a message by type. Content that cannot be decoded is dropped and the connection goes on;
// only errors of the session itself, seen in onReceived, end it.
void ClientConnection::dispatch(const RtmpMessage &m)
{
    switch (m.typeId) {
    case RtmpMessage::CommandAmf0: {
        const auto command = RtmpCommand::decode(m.payload);
        if (!command) {
            qCInfo(lcServerRtmp) << peerText() << "sent an unreadable command";
            return;
        }
        onCommand(*command, m.streamId);
        return;
    }
    case RtmpMessage::CommandAmf3:
        // An AMF3 command is an AMF0 command behind one format byte.
        if (!m.payload.isEmpty()) {
            if (const auto command = RtmpCommand::decode(m.payload.mid(1)))
                onCommand(*command, m.streamId);
        }
        return;
    case RtmpMessage::SharedObjectAmf0: {
        if (m_state != State::Connected)
            return;
        if (m_anonymous) {
            qCDebug(lcServerSo) << "ignoring a shared-object message of an anonymous connection";
            return;
        }
        SharedObjectMessage::DecodeError error = SharedObjectMessage::DecodeError::None;
        const auto so = SharedObjectMessage::decode(m.payload, &error);
        if (!so) {
            qCInfo(lcServerSo) << username() << "sent an unreadable shared-object message (" << int(error) << ")";
            return;
        }
        m_server->sharedObjectMessage(this, *so);
        return;
    }
    case RtmpMessage::DataAmf0:
    case RtmpMessage::Audio:
    case RtmpMessage::Video: {
        // A lookup that does not insert: media on an unknown stream id must not create a slot,
        // which would count towards kMaxStreams.
        const auto slot = m_streams.constFind(m.streamId);
        if (m_state != State::Connected || slot == m_streams.cend() || slot->publishing.isEmpty())
            return;
        LiveStream *stream = m_server->liveStream(slot->publishing, m_identity.session);
        // The slot's name alone is not enough: the stream must also name this connection as its
        // publisher before its media is passed on.
        if (stream->publisher() != this)
            return;
        if (m.typeId == RtmpMessage::Audio) {
            stream->publishAudio(m.timestampMs, m.payload);
        } else if (m.typeId == RtmpMessage::Video) {
            stream->publishVideo(m.timestampMs, m.payload);
        } else if (const auto values = rtmp::decodeDataMessage(m.payload)) {
            stream->publishData(m.timestampMs, *values);
        }
        return;
    }
    default:
        return; // control messages were handled by the session
    }
}

// Settles answers to our own calls first, then applies the fault options, and only then lets
// handleCommand act.
void ClientConnection::onCommand(const RtmpCommand &command, quint32 streamId)
{
    if (command.isResult() || command.isError()) {
        m_calls.resolve(command);
        return;
    }
    if (command.name == QLatin1String("connect")) {
        if (m_connectSeen)
            return; // one connect per connection
        // Set before the fault options are looked at, so a connect that is dropped or delayed
        // still counts as the only one. The timer stops here too, so a connect that is never
        // answered leaves the connection open.
        m_connectSeen = true;
        m_connectTimer.stop();
    }
    const FaultModes &faults = m_server->options().faults;
    if (faults.neverAnswers(command.name)) {
        qCInfo(lcServerRtmp) << "dropping" << command.name << "from" << peerText() << "(fault mode)";
        return;
    }
    // Negative means no delay. Zero still goes through the timer, so the command runs in a later
    // turn of the event loop.
    const int lateMs = faults.lateMs(command.name);
    if (lateMs >= 0) {
        qCInfo(lcServerRtmp) << "handling" << command.name << "from" << peerText() << "in" << lateMs
                             << "ms (fault mode)";
        // The command is captured by value because it outlives this call, and having this as the
        // context cancels it if the connection is deleted. Commands that arrive during the wait
        // are handled first. The flush is needed because no onReceived follows.
        QTimer::singleShot(lateMs, this, [this, command, streamId] {
            if (m_state == State::Closing || m_state == State::Closed)
                return;
            handleCommand(command, streamId);
            flush();
        });
        return;
    }
    handleCommand(command, streamId);
}

void ClientConnection::handleCommand(const RtmpCommand &command, quint32 streamId)
{
    const QString &name = command.name;
    if (name == QLatin1String("connect")) {
        handleConnect(command);
        return;
    }
    if (m_state != State::Connected) {
        qCDebug(lcServerRtmp) << "ignoring" << name << "before connect";
        return;
    }
    if (name == QLatin1String("createStream")) {
        handleCreateStream(command);
    } else if (name == QLatin1String("publish")) {
        handlePublish(command, streamId);
    } else if (name == QLatin1String("play")) {
        handlePlay(command, streamId);
    } else if (name == QLatin1String("closeStream")) {
        // Empties the slot but keeps the id, so the client can publish or play on it again;
        // deleteStream also removes the id.
        stopStream(streamId, true);
    } else if (name == QLatin1String("deleteStream")) {
        // A missing or non-numeric argument becomes 0 and fails the range test, as does NaN. The
        // test must come before the cast, since converting a double outside the range of quint32
        // is undefined; 4294967295 is the largest id that passes.
        const double id = command.arguments.value(0).toDouble();
        if (id >= 1 && id < 4294967296.0) {
            stopStream(quint32(id), true);
            m_streams.remove(quint32(id));
        }
    } else if (name == QLatin1String("releaseStream") || name == QLatin1String("FCPublish") ||
               name == QLatin1String("FCUnpublish") || name == QLatin1String("getStreamLength") ||
               name == QLatin1String("_checkbw")) {
        // What publishing and playing tools ask around a stream; nothing is kept for them.
        answerResult(command.transactionId, QVariant());
    } else if (name == QLatin1String("pause") || name == QLatin1String("seek") ||
               name == QLatin1String("receiveAudio") || name == QLatin1String("receiveVideo")) {
        // Live streams: nothing to pause or seek.
    } else if (m_server->isClassCall(name)) {
        // Anonymous connections belong to no class session, so class calls stop here with an error
        // and never reach the server.
        if (m_anonymous) {
            answerError(command.transactionId, kCallFailed, QStringLiteral("not a class connection"));
            return;
        }
        m_server->classCall(this, command);
    } else {
        qCDebug(lcServerRtmp) << username() << "called unknown method" << name;
        answerError(command.transactionId, kCallFailed, QStringLiteral("Method not found (%1).").arg(name));
    }
}

// Asks the server for a decision and either accepts or answers with an error and closes. Any
// outcome that is neither an acceptance nor Reject is reported as Failed.
void ClientConnection::handleConnect(const RtmpCommand &command)
{
    if (m_state != State::AwaitingConnect)
        return;
    const QVariantMap object = command.commandObject.toMap();
    const ConnectDecision d = m_server->admit(object, command.arguments);
    if (d.outcome == ConnectDecision::Outcome::Accept || d.outcome == ConnectDecision::Outcome::AcceptAnonymous) {
        accept(d, command.transactionId);
        return;
    }
    const bool rejected = d.outcome == ConnectDecision::Outcome::Reject;
    const QString code =
        rejected ? QStringLiteral("NetConnection.Connect.Rejected") : QStringLiteral("NetConnection.Connect.Failed");
    qCInfo(lcServerRtmp) << "connect from" << peerText() << (rejected ? "rejected:" : "failed:") << d.description;
    sendCommand(RtmpCommand{RtmpCommand::kError,
                            command.transactionId,
                            QVariant(),
                            {statusInfo(QStringLiteral("error"), code, d.description)}},
                0, kCommandChunkStream);
    // close flushes before it shuts the channel, so the error just queued still goes out.
    close();
}

// Turns the decision into a connected state, sends the protocol settings ahead of the success
// answer, and then joins the class. An anonymous connection gets the same answer but no join, no
// bandwidth check and no clock.
void ClientConnection::accept(const ConnectDecision &decision, double transactionId)
{
    m_identity = decision;
    m_anonymous = decision.outcome == ConnectDecision::Outcome::AcceptAnonymous;
    m_state = State::Connected;
    m_connectedAt.start();

    m_session.sendWindowAckSize(kWindowBytes);
    m_session.sendSetPeerBandwidth(kWindowBytes, rtmp::control::LimitDynamic);
    m_session.setOutgoingChunkSize(kChunkSize);
    sendUserControl(rtmp::UserControlEvent::StreamBegin, 0);
    const QVariantMap properties{{QStringLiteral("fmsVer"), QStringLiteral("FMS/3,5,7,7009")},
                                 {QStringLiteral("capabilities"), 31.0},
                                 {QStringLiteral("mode"), 1.0}};
    QVariantMap info = statusInfo(QStringLiteral("status"), QStringLiteral("NetConnection.Connect.Success"),
                                  QStringLiteral("Connection succeeded."));
    // Zero stands for AMF0, the encoding of every command sent here.
    info.insert(QStringLiteral("objectEncoding"), 0.0);
    sendCommand(RtmpCommand{RtmpCommand::kResult, transactionId, properties, {info}}, 0, kCommandChunkStream);
    flush();

    if (m_anonymous)
        qCInfo(lcServerRtmp) << "accepted an anonymous" << scheme() << "connection from" << peerText();
    else
        qCInfo(lcServerRtmp) << "accepted" << username() << "into" << session() << "over" << scheme();

    // Negative switches the fault off. It is read before the anonymous return below, so it applies
    // to anonymous connections as well.
    const int dropMs = m_server->options().faults.dropAfterMs;
    if (dropMs >= 0)
        m_dropTimer.start(dropMs);
    // The answer's flush may already have found the peer gone: a connection that has finished
    // never joins, or the server would keep it as the user's newest after it is freed.
    if (m_anonymous || m_state != State::Connected)
        return;
    m_joined = true;
    m_server->joined(this);
    // Joining may have closed this connection, so the state is looked at again.
    if (m_state == State::Connected)
        startBandwidthCheck();
}

// Measures with two onBWCheck calls, the second sent from the answer to the first. One timer
// covers both rounds, and its timeout sends the clock instead. The elapsed timers are shared
// pointers because the handlers run after this function has returned.
void ClientConnection::startBandwidthCheck()
{
    // First an empty check for the round trip, then one with a payload for the rate.
    auto latency = std::make_shared<QElapsedTimer>();
    latency->start();
    m_bandwidthTimer.start(kBandwidthCheckTimeoutMs);
    const auto onLatency = [this, latency](const RtmpCommand &) {
        const double latencyMs = double(latency->nsecsElapsed()) / 1e6;
        QByteArray filler(kBandwidthPayloadBytes, Qt::Uninitialized);
        // Plain letters take one byte each as UTF-8, so the string's size on the wire matches the
        // constant the rate is computed from.
        for (char &c : filler)
            c = char('a' + QRandomGenerator::global()->bounded(26));
        auto rate = std::make_shared<QElapsedTimer>();
        rate->start();
        const auto onRate = [this, rate, latencyMs](const RtmpCommand &) {
            // Takes the round trip off the total time, so only the transfer is left. With an
            // answer after 250 ms and a latency of 50 ms, 0.2 s remain; a payload of 32768 bytes
            // is 256 kbit and would give 1280 kbit/s. The lower bound of a microsecond avoids
            // dividing by zero or a negative time when the second round is as quick as the first.
            const double seconds = qMax(double(rate->nsecsElapsed()) / 1e9 - latencyMs / 1000.0, 1e-6);
            const double kbit = double(kBandwidthPayloadBytes) * 8.0 / 1024.0 / seconds;
            finishBandwidthCheck(std::floor(qMin(kbit, kMaxReportedKbit)), std::round(latencyMs));
        };
        const double txn = m_calls.add(onRate, onRate);
        sendCommand(RtmpCommand{QStringLiteral("onBWCheck"), txn, QVariant(), {QString::fromLatin1(filler)}}, 0,
                    kCommandChunkStream);
        flush();
    };
    // The same handler serves result and error: a client that answers with an error has still made
    // the round trip.
    const double txn = m_calls.add(onLatency, onLatency);
    sendCommand(RtmpCommand{QStringLiteral("onBWCheck"), txn, QVariant(), {}}, 0, kCommandChunkStream);
    flush();
}

// Stops the timeout first, then sends the measured values and after them the clock.
void ClientConnection::finishBandwidthCheck(double kbitDown, double latencyMs)
{
    m_bandwidthTimer.stop();
    qCDebug(lcServerRtmp) << username() << "bandwidth" << kbitDown << "kbit/s, latency" << latencyMs << "ms";
    call(QStringLiteral("onBWDone"),
         {QVariantMap{{QStringLiteral("kbitDown"), kbitDown}, {QStringLiteral("latency"), latencyMs}}});
    sendClock();
}

// Reached from the finished check and from its timeout; m_clockSent makes sure the client gets
// syncTime at most once.
void ClientConnection::sendClock()
{
    if (m_clockSent || m_state != State::Connected)
        return;
    m_clockSent = true;
    ClassRoom *room = m_server->room(session());
    call(QStringLiteral("syncTime"), {double(room->elapsedMs()), double(room->clockStatus()),
                                      double(room->attendanceMs(username(), connectedForMs()))});
}

void ClientConnection::handleCreateStream(const RtmpCommand &command)
{
    // Counts the slots that exist, idle ones included, so only deleteStream makes room again. Ids
    // count upwards and are not taken from deleted slots.
    if (m_streams.size() >= kMaxStreams) {
        answerError(command.transactionId, kCallFailed, QStringLiteral("too many streams"));
        return;
    }
    const quint32 id = m_nextStreamId++;
    m_streams.insert(id, StreamSlot{});
    answerResult(command.transactionId, double(id));
}

// Checks the name before touching the slot, so a refused publish leaves what the stream id was
// doing untouched.
void ClientConnection::handlePublish(const RtmpCommand &command, quint32 streamId)
{
    if (!m_streams.contains(streamId))
        return;
    const QString name = command.arguments.value(0).toString();
    QString why;
    if (!m_server->mayPublish(this, name, &why)) {
        qCInfo(lcServerStream) << peerText() << "may not publish" << name << ":" << why;
        sendStreamError(streamId, QStringLiteral("NetStream.Publish.BadName"), why);
        return;
    }
    // Must come before liveStream below: stopping may release the very stream of that name, and a
    // pointer taken earlier could then be stale.
    stopStream(streamId, false);
    LiveStream *stream = m_server->liveStream(name, m_anonymous ? QString() : session());
    // Only another connection's publishing blocks the name. By now the slot's former use has
    // ended, even if this refuses.
    if (stream->isPublished() && stream->publisher() != this) {
        sendStreamError(streamId, QStringLiteral("NetStream.Publish.BadName"),
                        name + QStringLiteral(" is already published."));
        return;
    }
    m_streams[streamId].publishing = name;
    sendUserControl(rtmp::UserControlEvent::StreamBegin, streamId);
    sendStreamStatus(streamId, QStringLiteral("NetStream.Publish.Start"), name + QStringLiteral(" is now published."));
    // Started last, so the client is told of the start before the stream can send anything in
    // response.
    stream->startPublishing(this, streamId, m_server->recordersFor(m_anonymous ? QString() : session(), name));
    flush();
}

// Follows the order of handlePublish: check the name, end the slot's former use, then announce.
// liveStream makes a missing stream, so nothing here needs a publisher to exist yet.
void ClientConnection::handlePlay(const RtmpCommand &command, quint32 streamId)
{
    if (!m_streams.contains(streamId))
        return;
    const QString name = command.arguments.value(0).toString();
    QString why;
    if (!m_server->mayPlay(this, name, &why)) {
        qCInfo(lcServerStream) << peerText() << "may not play" << name << ":" << why;
        sendStreamError(streamId, QStringLiteral("NetStream.Play.StreamNotFound"), why);
        return;
    }
    stopStream(streamId, false);
    m_streams[streamId].playing = name;
    sendUserControl(rtmp::UserControlEvent::StreamBegin, streamId);
    sendStreamStatus(streamId, QStringLiteral("NetStream.Play.Reset"), QStringLiteral("Playing and resetting ") + name);
    sendStreamStatus(streamId, QStringLiteral("NetStream.Play.Start"), QStringLiteral("Started playing ") + name);
    // Tells Flash clients that they may read the raw audio and video samples of this stream.
    RtmpMessage access;
    access.typeId = RtmpMessage::DataAmf0;
    access.streamId = streamId;
    access.chunkStreamId = kStreamChunkStream;
    access.payload = rtmp::encodeDataMessage({QStringLiteral("|RtmpSampleAccess"), true, true});
    send(access);
    // Added only after the status messages, so no media reaches the client ahead of Play.Start.
    m_server->liveStream(name, m_anonymous ? QString() : session())->addPlayer(this, streamId);
    qCInfo(lcServerStream) << peerText() << "plays" << name;
    flush();
}

// Ends whatever the slot does but keeps the slot. Publish and play both call this first, so at
// most one of the two names is set. tellPublisher is false when the slot is reused or the
// connection is gone.
void ClientConnection::stopStream(quint32 streamId, bool tellPublisher)
{
    const auto it = m_streams.find(streamId);
    if (it == m_streams.end())
        return;
    // Works on a copy and clears the slot first, so a nested call for the same id finds nothing
    // left to undo.
    const StreamSlot slot = *it;
    *it = StreamSlot{};
    if (!slot.publishing.isEmpty()) {
        LiveStream *stream = m_server->liveStream(slot.publishing, m_anonymous ? QString() : session());
        // The stream may have another publisher by now, which must not be stopped from here.
        if (stream->publisher() == this)
            stream->stopPublishing();
        if (tellPublisher && m_state == State::Connected)
            sendStreamStatus(streamId, QStringLiteral("NetStream.Unpublish.Success"),
                             slot.publishing + QStringLiteral(" is now unpublished."));
        m_server->publishingEnded(this, slot.publishing);
        // Comes last, since the server forgets the stream here once it has neither publisher nor
        // players.
        m_server->releaseStream(slot.publishing);
    }
    if (!slot.playing.isEmpty()) {
        m_server->liveStream(slot.playing, m_anonymous ? QString() : session())->removePlayer(this, streamId);
        m_server->releaseStream(slot.playing);
    }
}

// Calls the client without expecting an answer: transaction id 0 asks for none. Calls whose answer
// matters register with m_calls for an id, as the bandwidth check does.
void ClientConnection::call(const QString &method, const QVariantList &arguments)
{
    sendCommand(RtmpCommand{method, 0, QVariant(), arguments}, 0, kCommandChunkStream);
    flush();
}

void ClientConnection::answerResult(double transactionId, const QVariant &value)
{
    // The client used id 0 to say that it wants no answer.
    if (transactionId == 0)
        return;
    sendCommand(RtmpCommand{RtmpCommand::kResult, transactionId, QVariant(), {value}}, 0, kCommandChunkStream);
    flush();
}

void ClientConnection::answerError(double transactionId, const QString &code, const QString &description)
{
    if (transactionId == 0)
        return;
    sendCommand(
        RtmpCommand{
            RtmpCommand::kError, transactionId, QVariant(), {statusInfo(QStringLiteral("error"), code, description)}},
        0, kCommandChunkStream);
    flush();
}

void ClientConnection::sendSharedObject(const SharedObjectMessage &message)
{
    const QByteArray payload = message.encode();
    // An empty encoding means there is nothing to send.
    if (payload.isEmpty())
        return;
    RtmpMessage m;
    m.typeId = RtmpMessage::SharedObjectAmf0;
    m.chunkStreamId = kCommandChunkStream;
    m.payload = payload;
    send(m);
    flush();
}

void ClientConnection::sendDisconnectionNotice(int code)
{
    qCInfo(lcServerRtmp) << "sending" << username() << "disconnectionNotice" << code;
    // call flushes the notice before close begins.
    call(QStringLiteral("disconnectionNotice"), {double(code)});
    close();
}

void ClientConnection::sendStreamMessage(const RtmpMessage &message)
{
    send(message);
    flush();
}

// Sent on the stream's own id, so the client can hand it to the stream concerned and not to the
// connection.
void ClientConnection::sendStreamStatus(quint32 streamId, const QString &code, const QString &description)
{
    sendCommand(
        RtmpCommand{
            QStringLiteral("onStatus"), 0, QVariant(), {statusInfo(QStringLiteral("status"), code, description)}},
        streamId, kStreamChunkStream);
    flush();
}

void ClientConnection::sendStreamError(quint32 streamId, const QString &code, const QString &description)
{
    sendCommand(
        RtmpCommand{
            QStringLiteral("onStatus"), 0, QVariant(), {statusInfo(QStringLiteral("error"), code, description)}},
        streamId, kStreamChunkStream);
    flush();
}

void ClientConnection::sendUserControl(quint16 type, quint32 value)
{
    rtmp::UserControlEvent e;
    e.type = type;
    e.value = value;
    send(rtmp::control::userControl(e));
}

// Only queues the command. The caller must flush, which lets several messages leave in one write.
void ClientConnection::sendCommand(const RtmpCommand &command, quint32 streamId, quint32 chunkStreamId)
{
    RtmpMessage m;
    m.typeId = RtmpMessage::CommandAmf0;
    m.streamId = streamId;
    m.chunkStreamId = chunkStreamId;
    m.payload = command.encode();
    send(m);
}

void ClientConnection::send(const RtmpMessage &message)
{
    if (m_state == State::Closed || !m_channel)
        return;
    m_session.send(message);
}

// Writing may reveal that the peer is gone and run onChannelClosed within this call, so callers
// that go on afterwards must look at m_state again.
void ClientConnection::flush()
{
    if (!m_channel || !m_session.hasOutgoing())
        return;
    m_channel->write(m_session.takeOutgoing());
}

// The orderly end: queued output is written first, then the channel is asked to close, and its
// closed signal does the cleanup. Further calls do nothing.
void ClientConnection::close()
{
    if (m_state == State::Closing || m_state == State::Closed)
        return;
    flush();
    m_state = State::Closing;
    m_connectTimer.stop();
    m_dropTimer.stop();
    m_bandwidthTimer.stop();
    // Without a channel no closed signal will come, so the cleanup is run directly.
    if (m_channel)
        m_channel->close();
    else
        onChannelClosed();
}

// Ends like close but without the flush: it serves readers that are too slow, and more output
// would only add to their unread bytes.
void ClientConnection::shed()
{
    if (m_state == State::Closing || m_state == State::Closed)
        return;
    m_state = State::Closing;
    m_connectTimer.stop();
    m_dropTimer.stop();
    m_bandwidthTimer.stop();
    if (m_channel)
        m_channel->shed();
    else
        onChannelClosed();
}

// The single place of cleanup, reached by the channel's signal or directly when there is no
// channel. State becomes Closed first, so stopStream updates the server's streams while send drops
// anything meant for this peer.
void ClientConnection::onChannelClosed()
{
    if (m_finishedSent)
        return;
    m_state = State::Closed;
    m_connectTimer.stop();
    m_dropTimer.stop();
    m_bandwidthTimer.stop();
    m_calls.clear();
    // A copy of the ids, because stopStream changes the slots while the loop runs.
    const QList<quint32> ids = m_streams.keys();
    for (quint32 id : ids)
        stopStream(id, false);
    m_streams.clear();
    // Set before the signal, so a repeated close cannot report twice. The signal comes last
    // because its receiver may delete this connection.
    m_finishedSent = true;
    Q_EMIT finished(this);
}

} // namespace ozo::server
