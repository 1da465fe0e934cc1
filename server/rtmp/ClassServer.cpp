/*
 * Runs the RTMP side of the class sessions. Each accepted channel becomes a ClientConnection in
 * m_connections, under an id that is also its member id in the shared object store; admit()
 * decides its connect, joined() enters it into the room and the attendance, and
 * onConnectionFinished() takes it out again. Class calls are checked here and mostly end as writes
 * into m_store, which sends its messages back out through deliver(). Live streams stay in
 * m_streams while someone publishes or plays them. start() loads stored state before it listens,
 * and stop() ends streams, then connections, then recordings, and saves last.
 */
#include "server/rtmp/ClassServer.h"

#include "server/common/DevCertificates.h"
#include "server/common/ServerLogging.h"
#include "server/rtmp/ClientConnection.h"
#include "server/rtmp/SlotRules.h"
#include "server/rtmp/SocketPeerChannel.h"
#include "server/storage/FlvStreamRecorder.h"
#include "server/storage/SessionStreamRecorder.h"

#include "protocol/amf/AmfTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslSocket>
#include <QTime>

#include <limits>
#include <utility>

namespace ozo::server {

using rtmp::RtmpCommand;
using rtmp::SharedObjectMessage;

namespace {

const QString kCallFailed = QStringLiteral("NetConnection.Call.Failed");
const QString kRegister = QStringLiteral("registerSharedObject");
const QString kFinishClass = QStringLiteral("finishClass");
const QString kSendMessage = QStringLiteral("sendMessage");
const QString kAllowStream = QStringLiteral("allowStream");

/// A stream name becomes a file name: one path segment, no control characters.
bool isSafeStreamName(const QString &name, QString *why)
{
    // Each refusal sets why and success leaves it alone, so the caller must pass a valid pointer.
    if (name.isEmpty() || name.size() > ClassServer::kMaxStreamNameLength) {
        *why = QStringLiteral("the stream name is empty or too long");
        return false;
    }
    for (const QChar c : name) {
        // The '#' is let through, because class streams need it, as in "audio#s1#ann#1".
        if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0x7f) {
            *why = QStringLiteral("the stream name holds a character a file name may not");
            return false;
        }
    }
    // Slashes are already excluded here, so this refuses the name ".." and also harmless-looking
    // ones such as "a..b".
    if (name.contains(QLatin1String(".."))) {
        *why = QStringLiteral("the stream name holds \"..\"");
        return false;
    }
    return true;
}

// Looks at the prefix only, so "audio#" alone counts as well. mayPublish() checks the remaining
// parts, while anonymous connections are kept off everything with these prefixes.
bool isClassStreamName(const QString &name)
{
    return name.startsWith(QLatin1String("audio#")) || name.startsWith(QLatin1String("video#"));
}

} // namespace

// Only wires the parts together; nothing listens before start(). recordingsFolder() reads
// m_options while m_recorder is being built, so m_options must be declared before m_recorder in
// the class, and so must m_store, which is handed to it.
ClassServer::ClassServer(ServerOptions options, Seed seed, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_seed(std::move(seed)),
      m_recorder(recordingsFolder(), m_store, [this](const QString &session) {
          // Stays empty for a session the seed does not know. The seed is asked at each call, so
          // the recorder needs no copy of it.
          std::optional<ClassRecorder::SessionInfo> info;
          if (const SeedClassSession *s = m_seed.findSession(session))
              info =
                  ClassRecorder::SessionInfo{s->courseCode, s->courseName, s->groupNo, s->dateTime, s->repositoryPath};
          return info;
      })
{
    m_store.setObserver(&m_recorder);
    // The store knows members by id only; deliver() finds the connection that belongs to the id.
    m_store.setDeliver(
        [this](SharedObjectClient::MemberId member, const SharedObjectMessage &m) { deliver(member, m); });
    m_store.setUseHandler([this](const StoredSharedObject &o, SharedObjectClient::MemberId m) { onObjectUsed(o, m); });
    // The rtmp port serves three protocols: SharedPortServer tells them apart and gives each its
    // own signal. A TLS client on this port is labelled rtmps, just like one on the rtmps port.
    connect(&m_rtmp, &SharedPortServer::rtmpConnection, this,
            [this](QTcpSocket *socket) { acceptChannel(new SocketPeerChannel(socket, QStringLiteral("rtmp"))); });
    connect(&m_rtmp, &SharedPortServer::tlsConnection, this,
            [this](QSslSocket *socket) { acceptChannel(new SocketPeerChannel(socket, QStringLiteral("rtmps"))); });
    connect(&m_rtmp, &SharedPortServer::httpConnection, this, [this](QTcpSocket *socket) {
        // A bare HTTP socket is not a channel yet: m_rtmpt makes channels from it and announces
        // them with newChannel. acceptChannel() cannot turn the socket away, so the check for
        // stopping is made here too.
        if (m_stopping) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        m_rtmpt.adopt(socket);
    });
    connect(&m_rtmps, &SharedPortServer::tlsConnection, this,
            [this](QSslSocket *socket) { acceptChannel(new SocketPeerChannel(socket, QStringLiteral("rtmps"))); });
    connect(&m_rtmpt, &RtmptServer::newChannel, this, &ClassServer::acceptChannel);

    // Makes the FLV recorder of one published stream. A null result means that this factory does
    // not record it; recordersFor() then leaves it out and still asks the other factories.
    m_recorderFactories.append([this](const QString &session, const QString &streamName) {
        const QString folder = session.isEmpty() ? kAnonymousRecordings : session;
        // A name published again gets a file of its own: "<name>-2.flv", "<name>-3.flv", ...
        const QDir media(QDir(recordingsFolder()).filePath(folder + QStringLiteral("/media")));
        QString path = media.filePath(streamName + QStringLiteral(".flv"));
        // The plain name is the first recording, so the numbers start at 2. The loop ends at a
        // free path or at its bound, and the check after it tells the two apart.
        for (int n = 2; QFileInfo::exists(path) && n < kMaxRecordingsPerName; ++n)
            path = media.filePath(streamName + QStringLiteral("-%1.flv").arg(n));
        if (QFileInfo::exists(path)) {
            qCWarning(lcServerStream) << "not recording" << streamName << "again: it has" << kMaxRecordingsPerName
                                      << "recordings";
            return std::unique_ptr<StreamRecorder>();
        }
        if (session.isEmpty()) {
            auto recorder = std::make_unique<FlvStreamRecorder>(path);
            // A file that did not open gives null, the same answer as for a name with no free path
            // left.
            return recorder->isOpen() ? std::unique_ptr<StreamRecorder>(std::move(recorder)) : nullptr;
        }
        // A class stream's time 0 is its announcement, as the session's replay plays it.
        const QPointer<ClassRecorder> recordings(&m_recorder);
        // The QPointer turns null when m_recorder is destroyed, so a stream recorder that outlives
        // it gets -1 or no time instead of following a dangling pointer.
        auto recorder = std::make_unique<SessionStreamRecorder>(
            path, [recordings, session] { return recordings ? recordings->positionMs(session) : -1; },
            [recordings, session, streamName](qint64 since) {
                return recordings ? recordings->announcedAtMs(session, streamName, since) : std::nullopt;
            });
        return recorder->isOpen() ? std::unique_ptr<StreamRecorder>(std::move(recorder)) : nullptr;
    });
}

// Covers a server whose start() failed halfway; after an explicit stop() the call returns at once.
ClassServer::~ClassServer()
{
    stop();
}

QString ClassServer::recordingsFolder() const
{
    return QDir(m_options.dataDir).filePath(QStringLiteral("recordings"));
}

// Gets certificates first, then the stored state, and opens the ports last. When it returns false,
// listeners that are already open stay so until stop() or the destructor runs.
bool ClassServer::start(QString *error)
{
    QDir data(m_options.dataDir);
    if (!data.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("cannot make the data folder %1").arg(m_options.dataDir);
        return false;
    }
    // The folder holds the server's private key.
    QFile::setPermissions(m_options.dataDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const auto tls = DevCertificates::ensure(m_options.dataDir, m_options.listenAddress, error);
    if (!tls)
        return false;
    m_rtmps.setSslConfiguration(*tls);
    m_rtmp.setSslConfiguration(*tls);

    // A finished session of the seed may come with its recording.
    const QDir shipped(QFileInfo(m_options.seedFile).absoluteDir().filePath(QStringLiteral("recordings")));
    for (const SeedClassSession &s : m_seed.classSessions()) {
        if (!s.isRunning())
            ClassRecorder::install(shipped.filePath(s.name()), QDir(recordingsFolder()).filePath(s.name()));
    }

    if (m_options.persist) {
        m_persistence =
            std::make_unique<SharedObjectPersistence>(data.filePath(QStringLiteral("sharedobjects")), &m_store);
        // Loaded before the two handlers below are set, so reading the stored objects does not
        // mark them as changed or write them to the journal again.
        m_persistence->loadAll();
        m_store.setChangeHandler([this](const StoredSharedObject &o) { m_persistence->markChanged(o.name); });
        m_store.setWriteAheadHandler(
            [this](const StoredSharedObject &o, const QStringList &keys) { m_persistence->journal(o, keys); });
    }

    // Clients can reach the server from here on, so the store must be filled and its handlers set
    // by now.
    if (!m_rtmp.listen(m_options.listenAddress, m_options.rtmpPort)) {
        *error =
            QStringLiteral("cannot listen for rtmp on port %1: %2").arg(m_options.rtmpPort).arg(m_rtmp.errorString());
        return false;
    }
    if (!m_rtmps.listen(m_options.listenAddress, m_options.rtmpsPort)) {
        *error = QStringLiteral("cannot listen for rtmps on port %1: %2")
                     .arg(m_options.rtmpsPort)
                     .arg(m_rtmps.errorString());
        return false;
    }
    if (!m_rtmpt.listen(m_options.listenAddress, m_options.rtmptPort)) {
        *error = QStringLiteral("cannot listen for rtmpt on port %1: %2")
                     .arg(m_options.rtmptPort)
                     .arg(m_rtmpt.errorString());
        return false;
    }
    qCInfo(lcServer) << "serving the application" << m_options.app << "on" << m_options.listenAddress.toString()
                     << "with" << m_seed.users().size() << "users and" << m_seed.classSessions().size()
                     << "class sessions; data in" << m_options.dataDir;
    if (m_options.faults.any())
        qCInfo(lcServer) << "fault modes are on";
    connect(&m_awaitingTimer, &QTimer::timeout, this, &ClassServer::closeLateAwaiting);
    // Looks four times in each grace period, so a connection that turns late is noticed within
    // about a quarter of it: with a grace of 8 s, every 2 s.
    m_awaitingTimer.start(kConnectGraceMs / 4);
    return true;
}

// Each step takes away something the next one would otherwise still have to serve: new
// connections, then streams, then connections, then the recorder and the stored objects.
void ClassServer::stop()
{
    if (m_stopping)
        return;
    // Set before anything is torn down, so that a channel that still arrives is closed by
    // acceptChannel() and a second call returns at once.
    m_stopping = true;
    m_awaitingTimer.stop();
    m_rtmp.stop();
    m_rtmps.stop();
    // Streams first: their recordings end, and they hold the connections as players.
    qDeleteAll(m_streams);
    m_streams.clear();
    // Walks a copy, so the loop does not depend on the table staying unchanged while connections
    // are deleted.
    const auto connections = m_connections;
    for (const auto &[id, c] : connections) {
        // Cut off first, so a finished signal sent on the way down cannot reach
        // onConnectionFinished(), which would clean up and call deleteLater() on an object that is
        // being deleted here.
        c->disconnect(this);
        delete c;
    }
    m_connections.clear();
    m_byUser.clear();
    // By now no connection is left to change an object, so the save that follows writes the final
    // state.
    m_recorder.stop();
    if (m_persistence)
        m_persistence->saveNow();
    qDeleteAll(m_rooms);
    m_rooms.clear();
}

// Asks the listeners themselves, so it is of use only after start(). The order is that of the
// first three entries in the ready line.
QList<QPair<QString, quint16>> ClassServer::listeningPorts() const
{
    return {{QStringLiteral("rtmp"), m_rtmp.serverPort()},
            {QStringLiteral("rtmps"), m_rtmps.serverPort()},
            {QStringLiteral("rtmpt"), m_rtmpt.port()}};
}

// A channel that is refused is closed and deleted here; an accepted one goes to a new
// ClientConnection with an id of its own. Room is made by closing connections that still wait for
// their connect, not ones that have joined.
void ClassServer::acceptChannel(PeerChannel *channel)
{
    if (m_stopping) {
        channel->close();
        channel->deleteLater();
        return;
    }
    // Connections that have not sent their connect yet give way, oldest first, to new ones: a
    // real client connects within a round trip, so the oldest of them is the likeliest to be idle.
    // Per address only those past that time count (up to a larger bound), so a class behind one
    // address that joins at once gets in.
    const QString address = channel->peerAddress();
    const auto oldestAwaiting = [this](const QString *from, int *count) {
        ClientConnection *found = nullptr;
        *count = 0;
        for (const auto &[id, c] : m_connections) {
            if (c->state() != ClientConnection::State::AwaitingConnect || (from && c->peerAddress() != *from))
                continue;
            ++*count;
            if (!found)
                found = c; // ids grow, so the first is the oldest
        }
        return found;
    };
    int count = 0;
    const AwaitingOfAddress awaiting = awaitingFrom(address);
    // Two bounds, for two cases. Twenty students who join at once from one address give all = 20
    // and late = 0, so only the larger bound matters to them; connections that sit past the grace
    // period count against the smaller one. Reaching either bound, both being above 0, means at
    // least one is waiting, so oldest is set.
    if (awaiting.late >= kMaxAwaitingPerAddress || awaiting.all >= kMaxJoiningPerAddress) {
        ClientConnection *oldest = awaiting.oldest;
        qCInfo(lcServerRtmp) << "too many connections from" << address << "wait for their connect; closing"
                             << oldest->peerText();
        oldest->close();
    }
    // A closing connection stays in the table for a while, so the size alone would still say full.
    // The flag tells the second check that a place is coming free, and the table may exceed
    // kMaxConnections until then.
    bool madeRoom = false;
    if (int(m_connections.size()) >= kMaxConnections) {
        if (ClientConnection *oldest = oldestAwaiting(nullptr, &count)) {
            qCInfo(lcServerRtmp) << "connection limit reached; closing" << oldest->peerText()
                                 << "which has not connected yet";
            oldest->close(); // it leaves the table once its socket has closed
            madeRoom = true;
        }
    }
    if (int(m_connections.size()) >= kMaxConnections && !madeRoom) {
        qCWarning(lcServerRtmp) << "refusing a connection from" << channel->peerText() << "(limit reached)";
        channel->close();
        channel->deleteLater();
        return;
    }
    // Ids count up and are not reused. Table order is therefore order of arrival, and a message
    // for a member who has gone finds no entry in deliver() rather than someone else's connection.
    const quint64 id = m_nextMemberId++;
    auto *c = new ClientConnection(channel, this, id);
    m_connections.emplace(id, c);
    connect(c, &ClientConnection::finished, this, &ClassServer::onConnectionFinished);
}

// late is a part of all, not a separate group: with a grace of 5 s, ages of 1, 2 and 9 s give all
// = 3 and late = 1. oldest stays unset when nobody waits.
ClassServer::AwaitingOfAddress ClassServer::awaitingFrom(const QString &address) const
{
    AwaitingOfAddress out;
    for (const auto &[id, c] : m_connections) {
        if (c->state() != ClientConnection::State::AwaitingConnect || c->peerAddress() != address)
            continue;
        ++out.all;
        if (c->ageMs() >= kConnectGraceMs)
            ++out.late;
        if (!out.oldest)
            out.oldest = c; // ids grow, so the first is the oldest
    }
    return out;
}

// acceptChannel() looks at an address only when a connection comes from it; this timer slot
// catches those that have turned late since then.
void ClassServer::closeLateAwaiting()
{
    // Per address, those past the time a connect takes, beyond what one address may hold.
    QHash<QString, QList<ClientConnection *>> late;
    // Collected first and closed afterwards, so the walk over m_connections is over before close()
    // can have any effect on it.
    for (const auto &[id, c] : m_connections) {
        if (c->state() == ClientConnection::State::AwaitingConnect && c->ageMs() >= kConnectGraceMs)
            late[c->peerAddress()].append(c);
    }
    for (auto it = late.cbegin(); it != late.cend(); ++it) {
        // Each list is oldest first. With 7 late and a bound of 4 the first 3 are closed; at or
        // below the bound the signed difference is 0 or less and the loop does not run.
        for (qsizetype i = 0; i < it->size() - kMaxAwaitingPerAddress; ++i) {
            qCInfo(lcServerRtmp) << "too many connections from" << it.key() << "wait for their connect; closing"
                                 << it->at(i)->peerText();
            it->at(i)->close();
        }
    }
}

// Decides on a connect but enters nothing: joined() does that. The checks run in order and the
// first that fails gives the outcome and its description. The user, session and teacher flag are
// filled in only on a full accept, so an anonymous connection has none of them.
ConnectDecision ClassServer::admit(const QVariantMap &commandObject, const QVariantList &arguments)
{
    ConnectDecision d;
    const auto reject = [&d](const QString &why) {
        d.outcome = ConnectDecision::Outcome::Reject;
        d.description = why;
        return d;
    };
    QString app = commandObject.value(QStringLiteral("app")).toString();
    while (app.endsWith(QLatin1Char('/')))
        app.chop(1);
    // The slash belongs to the prefix: if the application is "live", then "live" and "live/x" pass
    // but "liveness" does not.
    if (app != m_options.app && !app.startsWith(m_options.app + QLatin1Char('/')))
        return reject(QStringLiteral("no application \"%1\"").arg(app));
    if (m_options.faults.refuseConnect)
        return reject(QStringLiteral("refused (fault mode)"));
    // The first connect of the run fails once, so a client's fall-back can be seen to work.
    const bool failFirst = m_options.faults.failFirstConnect && !std::exchange(m_firstConnectFailed, true);
    if (m_options.faults.failConnect || failFirst) {
        d.outcome = ConnectDecision::Outcome::Fail;
        d.description = QStringLiteral("failed (fault mode)");
        return d;
    }
    // A connect without arguments is taken for a plain stream client, before any user or session
    // is looked at. With the option off it falls through to the count check and is rejected there.
    if (arguments.isEmpty() && m_options.allowAnonymousStreams) {
        d.outcome = ConnectDecision::Outcome::AcceptAnonymous;
        return d;
    }
    // The at() calls below read up to index 5, so kConnectArgumentCount must not drop below 6.
    if (arguments.size() != kConnectArgumentCount)
        return reject(QStringLiteral("a class connect carries %1 arguments").arg(kConnectArgumentCount));
    if (arguments.at(0).toString() != kClientKind)
        return reject(QStringLiteral("unknown kind of client"));
    const QString username = SlotRules::fieldsOf(arguments.at(1)).value(QStringLiteral("username")).toString();
    const SeedUser *user = m_seed.findUser(username);
    if (!user)
        return reject(QStringLiteral("unknown user"));
    // The name in the record is a claim; the login token says who connects. The token itself is
    // never logged.
    const QVariant token = arguments.at(3);
    // A token of another type than string is treated as no token at all.
    const QByteArray tokenBytes = token.typeId() == QMetaType::QString ? token.toString().toLatin1() : QByteArray();
    // allowWithoutLogin excuses a missing token, not a wrong one: a token that is given must
    // belong to this very user even then, and it is refused when no login check has been set.
    if (tokenBytes.isEmpty()) {
        if (!m_options.allowWithoutLogin)
            return reject(QStringLiteral("log in first: the connect carries no login token"));
    } else if (!m_loginCheck || m_loginCheck(tokenBytes) != user->username) {
        return reject(QStringLiteral("the login token is not %1's").arg(user->username));
    }
    const QString sessionName = arguments.at(4).toString();
    const SeedClassSession *session = m_seed.findSession(sessionName);
    if (!session)
        return reject(QStringLiteral("unknown class session"));
    // The seed's role decides, never the one the client sends.
    if (!session->isMember(user->username) && !user->isAdministrator())
        return reject(QStringLiteral("%1 is not a member of %2").arg(user->username, sessionName));
    // Looks the room up without room(), which would create one for a connect that may still be
    // refused. A class counts as over when either the seed or its room says so.
    const auto roomIt = m_rooms.constFind(sessionName);
    if (!session->isRunning() || (roomIt != m_rooms.cend() && (*roomIt)->isFinished()))
        return reject(QStringLiteral("the class session %1 is not running").arg(sessionName));
    d.outcome = ConnectDecision::Outcome::Accept;
    d.user = *user;
    d.session = sessionName;
    d.sessionTeacher = session->isTeacher(user->username);
    // Only administrators may sit in unseen.
    d.invisible = arguments.at(5).typeId() == QMetaType::Bool && arguments.at(5).toBool() && user->isAdministrator();
    return d;
}

// operator[] adds a null entry for a new session and the reference fills that same entry. Rooms
// are kept until stop(), so the clock and the attendance outlast a moment when nobody is
// connected.
ClassRoom *ClassServer::room(const QString &session)
{
    ClassRoom *&r = m_rooms[session];
    if (!r)
        r = new ClassRoom(session);
    return r;
}

void ClassServer::joined(ClientConnection *c)
{
    // A user has one connection over all sessions, since m_byUser is keyed by the name alone. The
    // older one is told with notice -19 and leaves later, through onConnectionFinished().
    if (ClientConnection *older = m_byUser.value(c->username()); older && older != c) {
        qCInfo(lcServerRtmp) << c->username() << "logged in again; closing the older connection";
        older->sendDisconnectionNotice(-19);
    }
    m_byUser.insert(c->username(), c);
    room(c->session())->join(c->username());

    const QString attendance = c->session() + QStringLiteral("_attendance");
    // The slot is keyed by user, so joining again replaces the record instead of adding a second
    // one.
    m_store.serverWrite(c->session(), attendance, QStringLiteral("user_info#") + c->username(), userRecord(c->user()));
    // Status 0 keeps an administrator out of everyone's attendee list.
    if (c->isInvisible())
        m_store.serverWrite(c->session(), attendance, QStringLiteral("user_status#") + c->username(), 0.0);
}

// Role, gender and status go out as doubles, the number type of AMF0.
QVariantMap ClassServer::userRecord(const SeedUser &u) const
{
    // The participant's record as every client's attendee list reads it; no password.
    return {
        {QStringLiteral("username"), u.username},
        {QStringLiteral("firstName"), u.firstName},
        {QStringLiteral("lastName"), u.lastName},
        {QStringLiteral("role"), double(u.role)},
        {QStringLiteral("gender"), double(u.gender)},
        {QStringLiteral("status"), double(u.status)},
        {QStringLiteral("emailAddress"), u.emailAddress},
        {QStringLiteral("telNo"), u.telNo},
        {QStringLiteral("cellNo"), u.cellNo},
        {QStringLiteral("address"), u.address},
        {QStringLiteral("institutionId"), u.institutionId},
        {QStringLiteral("institutionName"), m_seed.institution().name},
        {QStringLiteral("latinFirstname"), u.latinFirstname},
        {QStringLiteral("latinLastname"), u.latinLastname},
    };
}

// Undoes acceptChannel() and joined(). It also runs for connections that never joined, so each
// step must cope with one that has no session or user.
void ClassServer::onConnectionFinished(ClientConnection *c)
{
    // Goes first, so that connectionsOf() below no longer counts it and deliver() no longer finds
    // it while the store tells the others.
    m_connections.erase(c->memberId());
    // Gives back this connection's share, or the total would grow with each one that goes.
    m_bufferedTotal -= c->accountedBytes();
    // Whether it joined, not how long it stayed: a connection that joins and goes within one
    // millisecond must leave as well, or the table of newest connections keeps a freed one.
    if (c->hasJoined()) {
        room(c->session())->leave(c->username(), c->connectedForMs());
        m_store.leaveAll(c->memberId());
        // Counts only connections in the Connected state, so one that is still waiting or already
        // closing does not keep the transient objects alive.
        if (connectionsOf(c->session()).isEmpty())
            m_store.dropTransient(c->session());
        qCInfo(lcServerRtmp) << c->username() << "left" << c->session();
    }
    // The name may belong to a newer login by now. If ann connects twice, joined() has put the
    // second connection here; when the first one ends, the pointers differ and the entry stays.
    if (auto it = m_byUser.find(c->username()); it != m_byUser.end() && it.value() == c)
        m_byUser.erase(it);
    for (LiveStream *s : std::as_const(m_streams))
        s->removeSink(c);
    // The names are copied because releaseStream() erases from m_streams, which an iterator over
    // it would not survive.
    const QStringList names = m_streams.keys();
    for (const QString &name : names)
        releaseStream(name);
    // The connection is the sender of the signal being handled, so it may only be deleted once
    // control is back in the event loop.
    c->deleteLater();
}

// Returns a list of its own, so a caller can send to the connections without walking m_connections
// itself. Anonymous ones belong to no class and are left out.
QList<ClientConnection *> ClassServer::connectionsOf(const QString &session) const
{
    QList<ClientConnection *> out;
    for (const auto &[id, c] : m_connections) {
        if (!c->isAnonymous() && c->session() == session && c->state() == ClientConnection::State::Connected)
            out.append(c);
    }
    return out;
}

// Name and role come from the connection as it was admitted, not from what a message claims.
SharedObjectClient ClassServer::clientOf(const ClientConnection *c) const
{
    SharedObjectClient client;
    client.memberId = c->memberId();
    client.username = c->username();
    client.sessionTeacher = c->isSessionTeacher();
    return client;
}

// For the session "s1" the name "s1_chat" passes if "chat" is an area name. "s10_chat" fails at
// the prefix, and "s1_" fails at the size, as 3 is not more than 2 + 1. An empty session has no
// objects.
bool ClassServer::isObjectOfSession(const QString &session, const QString &objectName) const
{
    return !session.isEmpty() && objectName.size() > session.size() + 1 && objectName.size() <= kMaxObjectNameLength &&
           objectName.startsWith(session + QLatin1Char('_')) &&
           SlotRules::isAreaName(objectName.mid(session.size() + 1));
}

// Must list the same names as classCall(): one that is only here would be accepted as a class call
// and then get no answer.
bool ClassServer::isClassCall(const QString &method) const
{
    return method == kRegister || method == kFinishClass || method == kSendMessage || method == kAllowStream;
}

void ClassServer::classCall(ClientConnection *c, const RtmpCommand &command)
{
    if (command.name == kRegister)
        registerSharedObject(c, command);
    else if (command.name == kFinishClass)
        finishClass(c, command);
    else if (command.name == kSendMessage)
        sendMessage(c, command);
    else if (command.name == kAllowStream)
        allowStream(c, command);
}

void ClassServer::registerSharedObject(ClientConnection *c, const RtmpCommand &command)
{
    const QString session = command.arguments.value(0).toString();
    const QString name = command.arguments.value(1).toString();
    // value() gives an invalid QVariant for a missing argument, which is not a Bool, so a command
    // that is too short is refused by the check below.
    const QVariant persistent = command.arguments.value(2);
    if (session != c->session() || !isObjectOfSession(session, name) || persistent.typeId() != QMetaType::Bool) {
        qCInfo(lcServerSo) << c->username() << "may not register" << name << "in" << session;
        c->answerError(command.transactionId, kCallFailed,
                       QStringLiteral("not an object of your class session: its name is the session name, \"_\" "
                                      "and an area's name"));
        return;
    }
    // Cuts off the session and the underscore, so "s1_chat" gives "chat"; the fault mode is asked
    // with both forms.
    const QString area = name.mid(session.size() + 1);
    if (m_options.faults.refusesRegistration(name, area)) {
        qCInfo(lcServerSo) << "refusing the registration of" << name << "(fault mode)";
        c->answerError(command.transactionId, kCallFailed, QStringLiteral("registration refused"));
        return;
    }
    if (!m_store.ensure(session, name, persistent.toBool(), clientOf(c))) {
        c->answerError(command.transactionId, kCallFailed, QStringLiteral("too many objects in this class session"));
        return;
    }
    qCDebug(lcServerSo) << c->username() << "registered" << name;
    c->answerResult(command.transactionId, true);
}

// The caller gets the result of the call, while the others in the class get disconnection notice
// -20.
void ClassServer::finishClass(ClientConnection *c, const RtmpCommand &command)
{
    const QString session = command.arguments.value(0).toString();
    // Only the caller's own session can be finished. Its teacher may do it by the seed, a host by
    // what the store holds at this moment.
    const bool allowed = session == c->session() && (c->isSessionTeacher() || m_store.isHost(session, c->username()));
    if (!allowed) {
        qCInfo(lcServerRtmp) << c->username() << "may not finish" << session;
        c->answerError(command.transactionId, kCallFailed,
                       QStringLiteral("only a teacher or a host finishes the class"));
        return;
    }
    qCInfo(lcServer) << c->username() << "finished the class" << session;
    // Stops the clock and makes admit() refuse further connects. The status set in the seed below
    // has the same effect there, and also holds for code that asks the seed alone.
    room(session)->finish();
    m_recorder.finish(session);
    if (SeedClassSession *s = m_seed.findSession(session))
        s->status = SeedClassSession::kFinished;
    for (ClientConnection *other : connectionsOf(session)) {
        if (other != c)
            other->sendDisconnectionNotice(-20);
    }
    c->answerResult(command.transactionId, true);
}

// Checks the text, then the sender's right to chat, then the room left, and only then writes. Each
// refusal answers the call with an error, so the client learns that nothing was stored.
void ClassServer::sendMessage(ClientConnection *c, const RtmpCommand &command)
{
    const QVariantMap in = SlotRules::fieldsOf(command.arguments.value(0));
    const QString session = command.arguments.value(1).toString();
    const QVariant text = in.value(QStringLiteral("message"));
    // A text that is too long is refused, not cut.
    if (session != c->session() || text.typeId() != QMetaType::QString || text.toString().isEmpty() ||
        text.toString().size() > kMaxChatMessageLength) {
        qCInfo(lcServerSo) << "ignoring a chat message of" << c->username() << "(bad session or text)";
        c->answerError(command.transactionId, kCallFailed, QStringLiteral("not a chat message"));
        return;
    }
    const QString chat = session + QStringLiteral("_chat");
    // Everyone may chat until a host withdraws it; hosts always may.
    const StoredSharedObject *object = m_store.find(chat);
    const QString grant = QStringLiteral("@grant#") + c->username();
    // A missing slot counts as permission, so has() is asked before the value; only a slot that is
    // there and not true withdraws the chat.
    if (object && object->has(grant) && !SlotRules::isTrue(object->value(grant)) &&
        !m_store.isHost(session, c->username())) {
        qCInfo(lcServerSo) << c->username() << "may not chat";
        c->answerError(command.transactionId, kCallFailed, QStringLiteral("chat withdrawn"));
        return;
    }
    // The server writes the messages itself, so the object's bounds are checked here; the last
    // of its room is kept for the hosts, and one participant fills only his share of the rest.
    const bool host = m_store.isHost(session, c->username());
    // If an object held 1000 slots with 100 in reserve, hosts could fill all 1000 while the others
    // would stop at 900.
    const int slotRoom = SharedObjectStore::kMaxSlotsPerObject - (host ? 0 : SharedObjectStore::kHostReserveSlots);
    const qint64 byteRoom = SharedObjectStore::kMaxObjectBytes - (host ? 0 : SharedObjectStore::kHostReserveBytes);
    // Asks for the room of the longest message, whatever the length of this one. Four bytes for
    // each UTF-16 unit is more than UTF-8 needs, which is 3 at most.
    if (object && (object->slotCount() >= slotRoom || object->valueBytes + kMaxChatMessageLength * 4 > byteRoom)) {
        qCWarning(lcServerSo) << "the chat of" << session << "is full; refusing a message of" << c->username();
        c->answerError(command.transactionId, kCallFailed, QStringLiteral("the chat holds its most messages"));
        return;
    }
    if (object && !host && object->messagesBySender.value(c->username()) >= kMaxChatMessagesPerMember) {
        qCWarning(lcServerSo) << c->username() << "has sent" << kMaxChatMessagesPerMember << "messages into" << session
                              << "; refusing more";
        c->answerError(command.transactionId, kCallFailed, QStringLiteral("you have sent your most messages"));
        return;
    }
    // A chat without an object is new: the bounds above do not apply to it and its numbers start
    // at 0.
    const int index = object ? object->nextMessageIndex : 0;
    // A toUser that is not a string becomes an invalid QVariant below, so the field stays in its
    // place in the record.
    const QVariant to = in.value(QStringLiteral("toUser"));
    // The sender and his role are the server's to say, whatever the record claims. The fields go
    // out, and into recordings, in the record's own order.
    const QVariant stored =
        amf::OrderedObject{{{QStringLiteral("fromUser"), c->username()},
                            {QStringLiteral("toUser"), to.typeId() == QMetaType::QString ? to : QVariant()},
                            {QStringLiteral("message"), text.toString()},
                            {QStringLiteral("time"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))},
                            {QStringLiteral("index"), double(index)},
                            {QStringLiteral("role"), double(c->user().role)}}}
            .toVariant();
    // The key carries the number that the sender gets back: message#7 belongs to the result 7.
    m_store.serverWrite(session, chat, QStringLiteral("message#") + QString::number(index), stored);
    c->answerResult(command.transactionId, double(index));
}

// Announces a stream by writing its name into the user's slot of the media object. There is one
// slot for each user, so a new announcement replaces the one before.
void ClassServer::allowStream(ClientConnection *c, const RtmpCommand &command)
{
    const QString name = command.arguments.value(0).toString();
    // The stream must already be published on this same connection, so a client publishes first
    // and announces second.
    if (!c->isPublishing(name)) {
        qCInfo(lcServerStream) << c->username() << "announced" << name << "without publishing it";
        c->answerError(command.transactionId, kCallFailed, QStringLiteral("not your published stream"));
        return;
    }
    m_store.serverWrite(c->session(), c->session() + QStringLiteral("_media"),
                        QStringLiteral("user_stream#") + c->username(), name);
    c->answerResult(command.transactionId, QVariant());
}

void ClassServer::publishingEnded(ClientConnection *c, const QString &streamName)
{
    if (c->isAnonymous() || c->session().isEmpty())
        return;
    const QString media = c->session() + QStringLiteral("_media");
    const QString key = QStringLiteral("user_stream#") + c->username();
    // Clears the slot only while it still names this stream. If ann has announced "video#s1#ann#2"
    // before "video#s1#ann#1" ends, the newer announcement stays. A cleared slot holds the text
    // "null", not a null value.
    if (m_store.value(media, key).toString() == streamName)
        m_store.serverWrite(c->session(), media, key, QStringLiteral("null"));
}

void ClassServer::sharedObjectMessage(ClientConnection *c, const SharedObjectMessage &message)
{
    // The name comes from the client and the session from its connection. A shared object message
    // has no transaction to answer, so a refused one is only logged.
    if (!isObjectOfSession(c->session(), message.name)) {
        qCInfo(lcServerSo) << c->username() << "sent a message for" << message.name << "outside" << c->session();
        return;
    }
    m_store.handle(c->session(), clientOf(c), message);
}

void ClassServer::deliver(SharedObjectClient::MemberId member, const SharedObjectMessage &message)
{
    // A member who has left or is not in the Connected state is passed over and the message is
    // dropped for him.
    const auto it = m_connections.find(member);
    if (it != m_connections.end() && it->second->state() == ClientConnection::State::Connected)
        it->second->sendSharedObject(message);
    // The budget covers the queues of all peers together, so it is checked even when this message
    // was not sent.
    if (PeerChannel::queuedTotal() > kMaxQueuedTotalBytes)
        shedSlowestReaders();
}

// Drops the connected reader with the most unsent bytes, one after another, until the total is
// down to three quarters of the budget: with a budget of 64 MB, shedding begins above 64 and ends
// at 48.
void ClassServer::shedSlowestReaders()
{
    // Fewer bytes than the budget allows once done, so a steady overload does not shed one reader
    // per message.
    while (PeerChannel::queuedTotal() > kMaxQueuedTotalBytes * 3 / 4) {
        ClientConnection *slowest = nullptr;
        for (const auto &[id, c] : m_connections) {
            if (c->state() == ClientConnection::State::Connected &&
                (!slowest || c->pendingBytes() > slowest->pendingBytes()))
                slowest = c;
        }
        // What is left is queued for connections that are not in the Connected state, where
        // shedding a reader would not help. Without this return the loop would not end.
        if (!slowest || slowest->pendingBytes() == 0)
            return;
        qCWarning(lcServerRtmp) << "overloaded:" << PeerChannel::queuedTotal()
                                << "bytes wait to be sent; dropping the slowest reader" << slowest->username()
                                << slowest->peerText() << "with" << slowest->pendingBytes();
        // The loop relies on shed() to take the reader out of the Connected state or its bytes off
        // the total; otherwise the next turn would pick the same one again.
        slowest->shed();
    }
}

// Tells a member who begins to use the attendance object how long the class has run and whether
// its clock runs. Uses of other objects need no answer here.
void ClassServer::onObjectUsed(const StoredSharedObject &object, SharedObjectClient::MemberId member)
{
    if (object.area() != QLatin1String("attendance"))
        return;
    // Creates the room if there is none yet; with a clock that has not started the message carries
    // 0 and 5.
    ClassRoom *r = room(object.session);
    m_store.serverSend(object.name, QStringLiteral("syncTotalTime"), {double(r->elapsedMs()), double(r->clockStatus())},
                       member);
}

// The part that publishing and playing share. Refused comes with why set, Allowed is final for an
// anonymous connection, and ClassRules leaves the decision to the caller. verb is only used to
// word the refusal.
ClassServer::StreamAccess ClassServer::openStreamAccess(const ClientConnection *c, const QString &streamName,
                                                        const QString &verb, QString *why) const
{
    if (!isSafeStreamName(streamName, why))
        return StreamAccess::Refused;
    if (!c->isAnonymous())
        return StreamAccess::ClassRules;
    if (isClassStreamName(streamName)) {
        *why = QStringLiteral("class streams are %1 by class connections").arg(verb);
        return StreamAccess::Refused;
    }
    return StreamAccess::Allowed;
}

bool ClassServer::mayPublish(const ClientConnection *c, const QString &streamName, QString *why) const
{
    const StreamAccess open = openStreamAccess(c, streamName, QStringLiteral("published"), why);
    if (open != StreamAccess::ClassRules)
        return open == StreamAccess::Allowed;
    // kind#session#user#number, for the publisher's own session and name.
    const QStringList parts = streamName.split(QLatin1Char('#'));
    // Stays false when the number of parts is wrong, since at(3) may be read only when there are
    // four.
    bool numeric = false;
    if (parts.size() == 4)
        parts.at(3).toULongLong(&numeric);
    // For ann in the session s1, "video#s1#ann#3" passes; "video#s1#bob#3" fails at the name and
    // "video#s1#ann#x" at the number.
    if (!isClassStreamName(streamName) || parts.size() != 4 || parts.at(1) != c->session() ||
        parts.at(2) != c->username() || !numeric) {
        *why = QStringLiteral("a class stream is named kind#session#user#number with your session and name");
        return false;
    }
    // Teachers and hosts publish; anyone else needs a host's media grant.
    if (c->isSessionTeacher() || m_store.isHost(c->session(), c->username()))
        return true;
    const QString media = c->session() + QStringLiteral("_media");
    const QString grant = QStringLiteral("grant#") + c->username();
    // The slot with the '@' decides whenever it is there, also when it refuses: with "@grant#ann"
    // refusing and "grant#ann" granting, ann may not publish. The plain slot counts only in its
    // absence.
    const QVariant transient = m_store.value(media, QLatin1Char('@') + grant);
    const QVariant permission = transient.isValid() ? transient : m_store.value(media, grant);
    if (!SlotRules::grantsPublishing(permission)) {
        *why = QStringLiteral("%1 has no permission to publish").arg(c->username());
        return false;
    }
    return true;
}

bool ClassServer::mayPlay(const ClientConnection *c, const QString &streamName, QString *why) const
{
    const StreamAccess open = openStreamAccess(c, streamName, QStringLiteral("played"), why);
    if (open != StreamAccess::ClassRules)
        return open == StreamAccess::Allowed;
    // Looser than publishing: just the session part is compared, "s1" in "audio#s1#ann#1", so each
    // member may play the streams of the others without a grant.
    if (!isClassStreamName(streamName) || streamName.section(QLatin1Char('#'), 1, 1) != c->session()) {
        *why = QStringLiteral("not a stream of your class session");
        return false;
    }
    return true;
}

// Finds the stream or makes it, so a player may come before the publisher. The session is used
// only when the stream is made; a later call with the same name gets the existing one as it is.
LiveStream *ClassServer::liveStream(const QString &streamName, const QString &session)
{
    LiveStream *&s = m_streams[streamName];
    if (!s)
        s = new LiveStream(streamName, session);
    return s;
}

// The counterpart of liveStream(), for when a publisher or a player has gone. Pointers to the
// stream must not be used afterwards, as it may have been deleted.
void ClassServer::releaseStream(const QString &streamName)
{
    const auto it = m_streams.find(streamName);
    if (it == m_streams.end())
        return;
    // Either side alone keeps the stream, so players stay attached while a publisher is away.
    if (!(*it)->isPublished() && !(*it)->hasPlayers()) {
        delete *it;
        m_streams.erase(it);
    }
}

// Asks each factory in turn and hands the recorders over to the caller. An empty result is valid
// and means that the stream is not recorded.
std::vector<std::unique_ptr<StreamRecorder>> ClassServer::recordersFor(const QString &session,
                                                                       const QString &streamName)
{
    std::vector<std::unique_ptr<StreamRecorder>> out;
    for (const StreamRecorderFactory &f : std::as_const(m_recorderFactories)) {
        if (auto r = f(session, streamName))
            out.push_back(std::move(r));
    }
    return out;
}

} // namespace ozo::server
