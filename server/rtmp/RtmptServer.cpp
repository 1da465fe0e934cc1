/*
 * Carries RTMP byte streams inside HTTP POST requests and their answers. A socket, accepted here
 * or handed to adopt(), gets a parser and two timers; onReadable() feeds the parser and passes
 * each complete request to answer(), which opens, feeds, polls or ends a session and writes the
 * reply. Sessions sit in a map of their own under a random id, so the requests of one session may
 * come over different HTTP connections. Both maps are bounded, and rising order numbers tell which
 * entry is the oldest when room is needed.
 */
#include "server/rtmp/RtmptServer.h"

#include "server/common/ServerLogging.h"
#include "server/http/HttpResponse.h"
#include "server/rtmp/SharedPortServer.h"

#include <QRandomGenerator>
#include <QTcpSocket>

namespace ozo::server {

namespace {

const QByteArray kFcsType = QByteArrayLiteral("application/x-fcs");

// Tests the shape only; readRequest() converts nothing. An empty part, as in "/open/", is no
// number, and 18 digits still fit a signed 64-bit integer.
bool isNumber(const QByteArray &s)
{
    if (s.isEmpty() || s.size() > 18)
        return false;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

RtmptServer::RtmptServer(QObject *parent) : QObject(parent)
{
    m_server.setListenBacklogSize(SharedPortServer::kListenBacklog);
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, &RtmptServer::onNewConnection);
}

// The sockets are children of this server and are destroyed after this body, so each is cut off
// from it first and cannot call back into dropConnection().
RtmptServer::~RtmptServer()
{
    for (HttpConnection *c : std::as_const(m_connections)) {
        if (c->socket)
            c->socket->disconnect(this);
        delete c;
    }
}

bool RtmptServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

void RtmptServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection())
        adopt(socket);
}

void RtmptServer::adopt(QTcpSocket *socket)
{
    // One address never holds more than its share: its oldest connection gives way.
    const QHostAddress address = socket->peerAddress();
    HttpConnection *oldest = nullptr;
    int fromAddress = 0;
    for (HttpConnection *c : std::as_const(m_connections)) {
        if (c->address != address)
            continue;
        ++fromAddress;
        if (!oldest || c->order < oldest->order)
            oldest = c;
    }
    // Runs before the overall limit is checked: with 512 connections held, an address at its 128
    // loses its oldest, 511 remain, and the new one gets in.
    if (fromAddress >= kMaxHttpConnectionsPerAddress && oldest && oldest->socket) {
        qCInfo(lcServerRtmpt) << "too many HTTP connections from" << address.toString() << "; closing the oldest";
        // abort() emits disconnected at once on a connected socket, and dropConnection() then
        // deletes the entry oldest points to; hence the copy. The second dropConnection() finds no
        // entry and does no harm.
        QTcpSocket *gone = oldest->socket;
        gone->abort();
        dropConnection(gone);
    }
    if (m_connections.size() >= kMaxHttpConnections) {
        qCWarning(lcServerRtmpt) << "too many HTTP connections; refusing one";
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->setParent(this);
    auto *c = new HttpConnection;
    c->socket = socket;
    c->idle = std::make_unique<QTimer>();
    c->idle->setSingleShot(true);
    c->idle->setInterval(kHttpIdleMs);
    connect(c->idle.get(), &QTimer::timeout, socket, [socket] { socket->disconnectFromHost(); });
    c->idle->start();
    // Already runs for a connection that has sent nothing, so a silent newcomer is cut after 10
    // seconds, not after the 60 of the idle timer.
    c->head = std::make_unique<QTimer>();
    c->head->setSingleShot(true);
    c->head->setInterval(kHttpHeadMs);
    connect(c->head.get(), &QTimer::timeout, socket, [socket] {
        qCInfo(lcServerRtmpt) << "no complete request from" << socket->peerAddress().toString() << "in time; closing";
        // Aborting ends in dropConnection(), which deletes the very timer whose timeout is being
        // handled, so the abort waits for the event loop.
        QMetaObject::invokeMethod(
            socket, [socket] { socket->abort(); }, Qt::QueuedConnection);
    });
    c->head->start();
    c->address = address;
    c->order = m_nextConnection++;
    m_connections.insert(socket, c);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { dropConnection(socket); });
    // The shared port only peeks at the first byte, so the request may already lie in the socket,
    // and no further readyRead need come for it.
    if (socket->bytesAvailable() > 0)
        onReadable(socket);
}

// May run twice for one socket: take() yields the entry only once. The socket is deleted later
// because this is often called from its own disconnected signal.
void RtmptServer::dropConnection(QTcpSocket *socket)
{
    if (HttpConnection *c = m_connections.take(socket))
        delete c;
    socket->disconnect(this);
    socket->deleteLater();
}

void RtmptServer::onReadable(QTcpSocket *socket)
{
    HttpConnection *c = m_connections.value(socket);
    if (!c)
        return;
    c->idle->start();
    c->parser.feed(socket->readAll());
    HttpRequest request;
    for (;;) {
        const HttpRequestParser::Result r = c->parser.next(&request);
        if (r == HttpRequestParser::Result::NeedMore) {
            // A request begun must end soon; between requests only the idle time counts.
            if (c->parser.bufferedBytes() > 0 || c->parser.inBody()) {
                // A running timer is left alone, so more bytes do not extend it: a request sent in
                // pieces every 4 seconds is still cut at 10.
                if (!c->head->isActive())
                    c->head->start();
            } else {
                c->head->stop();
            }
            return;
        }
        if (r == HttpRequestParser::Result::Error) {
            qCInfo(lcServerRtmpt) << "bad request from" << socket->peerAddress().toString() << "answered"
                                  << c->parser.errorStatus();
            respond(socket, c->parser.errorStatus(), {}, false);
            // disconnectFromHost() first writes out what is pending, so the error answer still
            // leaves; abort() would discard it.
            socket->disconnectFromHost();
            return;
        }
        if (!answer(socket, request)) {
            socket->disconnectFromHost();
            return;
        }
    }
}

// The order of the checks matters: the "fcs" request is recognised before the content type is
// looked at, so it needs none. Whatever matches no form stays Unknown, which answer() turns into
// 404.
RtmptServer::Request RtmptServer::readRequest(const HttpRequest &request)
{
    using Kind = Request::Kind;
    Request r;
    if (request.method != "POST") {
        r.kind = Kind::WrongMethod;
        return r;
    }
    const QList<QByteArray> path = request.target.split('/'); // "", command, ...
    const QByteArray command = path.value(1);
    if (command == "fcs") {
        r.kind = Kind::Identify;
        return r;
    }
    // Parameters and letter case do not count: "Application/X-FCS; a=b" becomes
    // "application/x-fcs".
    const QByteArray type = request.header("content-type").split(';').first().trimmed().toLower();
    if (type != kFcsType) {
        r.kind = Kind::WrongType;
        return r;
    }
    if (command == "open" && path.size() == 3 && isNumber(path.at(2))) {
        r.kind = Kind::Open;
        return r;
    }
    // "/send/ab12/7" splits into "", "send", "ab12" and "7", hence four parts. The last must be a
    // number but is not used further.
    if ((command == "send" || command == "idle" || command == "close") && path.size() == 4 && isNumber(path.at(3))) {
        r.kind = command == "send" ? Kind::Send : command == "idle" ? Kind::Idle : Kind::Close;
        r.sessionId = QString::fromLatin1(path.at(2));
    }
    return r;
}

bool RtmptServer::answer(QTcpSocket *socket, const HttpRequest &request)
{
    using Kind = Request::Kind;
    const bool keepAlive = request.keepAlive();
    const Request r = readRequest(request);
    if (r.kind == Kind::WrongMethod) {
        respond(socket, 405, {}, keepAlive);
        return keepAlive;
    }
    if (r.kind == Kind::Identify) {
        // No identification to give; clients go on to open a session.
        respond(socket, 404, {}, keepAlive);
        return keepAlive;
    }
    if (r.kind == Kind::WrongType) {
        respond(socket, 415, {}, keepAlive);
        return keepAlive;
    }
    if (r.kind == Kind::Open) {
        // A new session never waits for old ones: the oldest of its address, or at the very
        // limit the oldest of all, gives way.
        const QString address = socket->peerAddress().toString();
        makeRoom(address, kMaxSessionsPerAddress);
        makeRoom(QString(), kMaxSessions);
        const QString id = makeSessionId();
        auto *channel = new TunnelPeerChannel(id, socket->peerAddress().toString(), this);
        // Stored before newChannel() is emitted, so the session can already be found while the
        // receiver sets the channel up.
        m_sessions.insert(id, Session{channel, address, m_nextOrder++});
        qCInfo(lcServerRtmpt) << "session" << id << "opened by" << socket->peerAddress().toString();
        Q_EMIT newChannel(channel);
        respond(socket, 200, id.toLatin1() + '\n', keepAlive);
        return keepAlive;
    }
    if (r.kind == Kind::Send || r.kind == Kind::Idle || r.kind == Kind::Close) {
        const QString &id = r.sessionId;
        // An unknown id gives a default Session with a null channel and is answered 404 like an
        // ended one. The QPointer turns null if handling the input deletes the channel, which is
        // why it is tested again before takeAnswer().
        const QPointer<TunnelPeerChannel> channel = m_sessions.value(id).channel;
        if (!channel || channel->hasEnded()) {
            m_sessions.remove(id);
            respond(socket, 404, {}, keepAlive);
            return keepAlive;
        }
        if (r.kind == Kind::Close) {
            channel->closeByClient();
            m_sessions.remove(id);
            respond(socket, 200, QByteArray(1, '\0'), keepAlive);
            return keepAlive;
        }
        if (r.kind == Kind::Send)
            channel->deliver(request.body);
        // The bytes the session's answer may hold are those queued once its input was handled.
        const QByteArray body = channel ? channel->takeAnswer() : QByteArray(1, '\0');
        respond(socket, 200, body, keepAlive);
        return keepAlive;
    }
    respond(socket, 404, {}, keepAlive);
    return keepAlive;
}

void RtmptServer::respond(QTcpSocket *socket, int status, const QByteArray &body, bool keepAlive)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + HttpResponse::reasonOf(status) + "\r\n";
    if (status == 200)
        head += "Content-Type: " + kFcsType + "\r\n";
    // Written for empty bodies too: on a kept-alive connection the length alone tells the client
    // where the answer ends. An open answer has 17 bytes, 16 digits and a newline.
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Cache-Control: no-cache\r\n";
    head += "Server: quilo-server\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += "\r\n";
    socket->write(head + body);
}

// Leaves at most limit - 1 matching sessions, so the caller can add one: with a limit of 32 and 32
// live sessions, one is ended and 31 stay.
void RtmptServer::makeRoom(const QString &address, int limit)
{
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (!it->channel || it->channel->hasEnded())
            it = m_sessions.erase(it);
        else
            ++it;
    }
    for (;;) {
        QString oldest;
        quint64 order = 0;
        int count = 0;
        for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it) {
            if (!address.isEmpty() && it->address != address)
                continue;
            ++count;
            if (oldest.isEmpty() || it->order < order) {
                oldest = it.key();
                order = it->order;
            }
        }
        if (count < limit || oldest.isEmpty())
            return;
        qCInfo(lcServerRtmpt) << "too many sessions" << (address.isEmpty() ? "" : "from") << address
                              << "; ending the oldest," << oldest;
        // Taken out of the map before it is closed, so each pass removes an entry and the loop
        // must end, whatever the close sets off.
        const QPointer<TunnelPeerChannel> channel = m_sessions.take(oldest).channel;
        if (channel)
            channel->closeByClient();
    }
}

// The number is padded to a fixed 16 hex digits, 0x1f giving "000000000000001f", and drawn again
// if a held session has the same id.
QString RtmptServer::makeSessionId() const
{
    QString id;
    do {
        const quint64 n = QRandomGenerator::system()->generate64();
        id = QString::number(n, 16).rightJustified(16, QLatin1Char('0'));
    } while (m_sessions.contains(id));
    return id;
}

} // namespace ozo::server
