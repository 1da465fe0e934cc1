/*
 * Answers HTTP and HTTPS on one event loop: login page, server.xml, repository files, uploads,
 * conversions, remoting calls and the lookup of the media address. accept() admits a socket,
 * planBody() decides from the head how its body may be taken, and handle() routes the whole
 * request by path. A login goes on through the throttle and a queue per address to a small thread
 * pool, and its outcome is posted back to the event loop, so the counters and queues need no lock.
 * The session a login creates is what the cookie checks of the other endpoints and the media
 * side's login check look up. start() must succeed before requests can come; stop() or the
 * destructor ends them.
 */
#include "server/web/WebServer.h"

#include "protocol/remoting/RemotingAliases.h"
#include "protocol/remoting/RemotingGateway.h"
#include "server/common/DevCertificates.h"
#include "server/common/OpenSslThreadScope.h"
#include "server/common/ServerLogging.h"
#include "server/rtmp/ClassServer.h"
#include "server/storage/PasswordHash.h"
#include "server/web/ConfigDocument.h"
#include "server/web/ContentServlets.h"
#include "server/web/HttpConnection.h"
#include "server/web/LoginPage.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTimer>

#include <memory>

namespace ozo::server {

namespace {

// Heads and bodies are small on every endpoint here: forms, lookups and remoting packets.
HttpRequestParser::Limits requestLimits(const QByteArray &uploadTarget)
{
    // The limits are 16 KiB of head, 64 headers and 1 MiB (1048576 bytes) of body, unless
    // bodyLimitFor answers with the larger upload size.
    HttpRequestParser::Limits limits;
    limits.maxHeadBytes = 16 * 1024;
    limits.maxHeaders = 64;
    limits.maxBodyBytes = 1024 * 1024;
    // Only an upload carries a document.
    limits.bodyLimitFor = [uploadTarget, small = qint64(limits.maxBodyBytes)](const HttpRequest &head) {
        // Both captures are copies, because the parser asks this after requestLimits() has
        // returned and its locals are gone.
        return head.method == "POST" && head.target == uploadTarget ? ContentServlets::kMaxUploadBytes : small;
    };
    return limits;
}

// HTTP wants a 405 to list the methods that would work, so each caller passes the list for its own
// path.
HttpResponse notAllowed(const QByteArray &allow)
{
    HttpResponse r = HttpResponse::error(405);
    r.headers.append({QByteArrayLiteral("Allow"), allow});
    return r;
}

// Parameters and letter case are dropped so that callers can compare exactly: "Text/XML;
// charset=utf-8" becomes "text/xml". An empty value splits into one empty part, so first() has
// something to return and the comparison simply fails.
QByteArray mediaTypeOf(const HttpRequest &request)
{
    return request.header("content-type").split(';').first().trimmed().toLower();
}

// Checking a password the seed does not hold costs as much as checking one it does, so the time of
// an answer does not tell which user names exist. The stored form is made once, from a password
// nobody knows.
const QString &unknownUserHash()
{
    // Pool threads may arrive here together; C++ lets one of them run the initializer while the
    // others wait for it.
    static const QString stored = [] {
        // Eight 32-bit words are 256 random bits; as hex they make a password of 64 plain
        // characters.
        quint32 words[8];
        QRandomGenerator::system()->fillRange(words);
        return PasswordHash::hash(
            QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex()));
    }();
    return stored;
}

} // namespace

// The members after m_options read it and not the parameter, which has been moved from by then.
// They also hang on each other (m_services and m_content use m_repository), so the declaration
// order in the class matters. Nothing listens yet; that is start()'s work.
WebServer::WebServer(WebOptions options, ClassServer &media, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_media(media),
      m_repository(m_options.repoDir, media.recordingsFolder(), media.seed()), m_services(media.seed(), m_repository),
      m_content(media.seed(), m_repository, media.store()),
      m_sessions(QDir(media.options().dataDir).filePath(QStringLiteral("web-sessions.json")))
{
    m_passwordChecks.setMaxThreadCount(kCheckThreads);
    m_http.setListenBacklogSize(SharedPortServer::kListenBacklog);
    // The media side accepts the same tokens as the web side by asking this session store. The
    // callback holds a bare this, so the destructor has to take it back.
    media.setLoginCheck([this](const QByteArray &token) { return m_sessions.userOf(token); });
    connect(&m_http, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // Drains whatever is queued, as one signal may find several sockets waiting; a null
        // pointer ends the loop.
        while (QTcpSocket *socket = m_http.nextPendingConnection())
            accept(socket, false);
    });
    connect(&m_https, &SharedPortServer::tlsConnection, this, [this](QSslSocket *socket) { accept(socket, true); });
}

WebServer::~WebServer()
{
    // A password check still running posts its outcome to this object: let it end first.
    m_passwordChecks.waitForDone();
    // The media server is only referenced here and must still exist at this point. Without this
    // reset it would keep a callback into a destroyed object.
    m_media.setLoginCheck({});
    stop();
}

// Repository, sessions and certificate come before the ports are opened, so no request meets them
// half ready. The error pointer is written without a test and must not be null.
bool WebServer::start(QString *error)
{
    if (!m_repository.prepare(error) || !m_sessions.load(error))
        return false;
    const ServerOptions &server = m_media.options();
    const auto tls = DevCertificates::ensure(server.dataDir, server.listenAddress, error);
    if (!tls)
        return false;
    // Set before listening, so that the first TLS connection already finds the certificate.
    m_https.setSslConfiguration(*tls);
    if (!m_http.listen(server.listenAddress, m_options.httpPort)) {
        *error =
            QStringLiteral("cannot listen for http on port %1: %2").arg(m_options.httpPort).arg(m_http.errorString());
        return false;
    }
    if (!m_https.listen(server.listenAddress, m_options.httpsPort)) {
        *error = QStringLiteral("cannot listen for https on port %1: %2")
                     .arg(m_options.httpsPort)
                     .arg(m_https.errorString());
        return false;
    }
    // Sockets are handed over through signals of the event loop, so registering after listen() is
    // still ahead of the first remoting packet to be decoded.
    remoting::registerRemotingAliases();
    qCInfo(lcServerWeb).noquote() << QStringLiteral("web pages below %1, repository in %2%3")
                                         .arg(m_options.webPath, m_repository.folder(),
                                              m_options.requireLogin ? QStringLiteral(", remoting needs a login")
                                                                     : QString());
    if (m_options.faults.any())
        qCInfo(lcServerWeb) << "web fault modes are on";
    return true;
}

void WebServer::stop()
{
    m_http.close();
    m_https.stop();
    const auto connections = m_connections.keys();
    // The map is emptied before its connections are deleted, so nothing that happens during a
    // deletion can change what the loop walks over. A second stop() finds an empty map and does
    // nothing more.
    m_connections.clear();
    for (HttpConnection *c : connections) {
        // Cuts the finished signal first; its handler would otherwise call deleteLater() on an
        // object being deleted.
        c->disconnect(this);
        delete c;
    }
}

// Reports the ports really bound, which differ from the options when those say 0 and the system
// picks one.
QList<QPair<QString, quint16>> WebServer::listeningPorts() const
{
    return {{QStringLiteral("http"), m_http.serverPort()}, {QStringLiteral("https"), m_https.serverPort()}};
}

// A null address means connections from anywhere. The map is not sorted by age, so the whole of it
// is searched for the lowest order number: with 4 busy, and 7 and 9 waiting, the result is 7. Null
// comes back if no connection waits.
HttpConnection *WebServer::oldestWaiting(const QHostAddress *address) const
{
    HttpConnection *oldest = nullptr;
    quint64 order = 0;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        if (!it.key()->isWaitingForRequest() || (address && it.key()->peerAddress() != *address))
            continue;
        if (!oldest || it.value() < order) {
            oldest = it.key();
            order = it.value();
        }
    }
    return oldest;
}

void WebServer::accept(QTcpSocket *socket, bool secure)
{
    // A new connection never waits for old ones that only wait themselves: past its address's
    // share, or at the limit for all, the oldest of them gives way. Connections in the middle of a
    // request are kept; with nothing to give way, the new one is refused.
    const QHostAddress address = socket->peerAddress();
    // Counts busy connections as well as waiting ones; the new socket is not in the map yet.
    int fromAddress = 0;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        if (it.key()->peerAddress() == address)
            ++fromAddress;
    }
    HttpConnection *givesWay = nullptr;
    // The address's own share is tested first, so a client that has used it up can only push out
    // its own connections. Those of other addresses are considered only when the newcomer is
    // within its share and the total is reached.
    if (fromAddress >= kMaxConnectionsPerAddress)
        givesWay = oldestWaiting(&address);
    else if (m_connections.size() >= kMaxConnections)
        givesWay = oldestWaiting(nullptr);
    if (givesWay) {
        qCInfo(lcServerWeb) << "too many HTTP connections" << (fromAddress >= kMaxConnectionsPerAddress ? "from" : "")
                            << (fromAddress >= kMaxConnectionsPerAddress ? address.toString() : QString())
                            << "; closing the oldest idle one";
        givesWay->abort();
    } else if (fromAddress >= kMaxConnectionsPerAddress || m_connections.size() >= kMaxConnections) {
        qCWarning(lcServerWeb) << "too many HTTP connections; refusing one from" << address.toString();
        socket->abort();
        // This object took the socket from the server and no HttpConnection will own it, so it is
        // released here, once control is back in the event loop.
        socket->deleteLater();
        return;
    }
    auto *c = new HttpConnection(
        socket, secure, requestLimits(m_options.uploadPath().toUtf8()),
        [this](HttpConnection *conn, const HttpRequest &r) { handle(conn, r); },
        [this](HttpConnection *conn, const HttpRequest &head) { return planBody(conn, head); }, this);
    // The growing number records the order of arrival, which oldestWaiting() compares.
    m_connections.insert(c, m_nextOrder++);
    // The signal comes from the connection itself, which may still be running its own code, so it
    // is deleted later and not on the spot. Removing it from the map at once frees its place for
    // the limits in accept().
    connect(c, &HttpConnection::finished, this, [this](HttpConnection *conn) {
        m_connections.remove(conn);
        conn->deleteLater();
    });
}

// Works from the head alone, before the body is read. Uploads go to a file and reserve their whole
// announced length; other bodies are charged piece by piece as they arrive. Each plan's release
// gives back what it took.
HttpConnection::BodyPlan WebServer::planBody(HttpConnection *c, const HttpRequest &head)
{
    using Plan = HttpConnection::BodyPlan;
    // A missing or unreadable length converts to 0.
    const qint64 length = head.header("content-length").toLongLong();
    Plan plan;
    const qsizetype q = head.target.indexOf('?');
    const QByteArray path = q < 0 ? head.target : head.target.left(q);
    if (head.method == "POST" && path == m_options.uploadPath().toUtf8()) {
        // A document comes only from someone who may put one somewhere; the head says who he is,
        // so nobody else's body is ever read.
        QString why;
        if (!m_content.mayUpload(m_sessions.userOfCookieHeader(head.header("cookie")), m_options.requireLogin, &why)) {
            qCInfo(lcServerWeb).noquote() << "upload from" << c->peerText() << "refused unread:" << why;
            plan.kind = Plan::Kind::Refuse;
            plan.refusal = HttpResponse::text(403, why.toUtf8());
            return plan;
        }
        if (m_uploadBytesInFlight + length > kMaxUploadBytesInFlight) {
            qCInfo(lcServerWeb) << "upload from" << c->peerText() << "refused: too many uploads under way";
            plan.kind = Plan::Kind::Refuse;
            plan.refusal = HttpResponse::error(503);
            plan.refusal.headers.append({QByteArrayLiteral("Retry-After"), QByteArrayLiteral("5")});
            return plan;
        }
        // Reserved in full at the head: an announced 5000000 bytes raise the total by that much
        // until release takes the same amount off. This release keeps no memory of having run, so
        // it must run once per plan.
        m_uploadBytesInFlight += length;
        plan.kind = Plan::Kind::File;
        // A connection that has finished but not yet been deleted is a child of this object, and
        // goes only when the members here are already gone. The QPointer is null by then, so a
        // late release touches nothing.
        plan.release = [self = QPointer<WebServer>(this), length] {
            if (self)
                self->m_uploadBytesInFlight -= length;
        };
        return plan;
    }
    // With no body announced there is nothing to count, and the plan goes back without charge or
    // release.
    if (length <= 0)
        return plan;
    // What is charged is what has come, not what the head promises: a head that promises much and
    // sends nothing holds nothing.
    auto held = std::make_shared<qint64>(0);
    // The two callbacks share held. Pieces of 4096 and 1000 bytes make it 5096, and release
    // subtracts just that; set to 0 afterwards, a second release subtracts nothing. A piece that
    // would pass the bound is refused and not counted.
    plan.charge = [self = QPointer<WebServer>(this), held](qint64 bytes) {
        if (!self || self->m_bodyBytesInMemory + bytes > kMaxBodyBytesInMemory)
            return false;
        self->m_bodyBytesInMemory += bytes;
        *held += bytes;
        return true;
    };
    plan.release = [self = QPointer<WebServer>(this), held] {
        if (self)
            self->m_bodyBytesInMemory -= *held;
        *held = 0;
    };
    return plan;
}

// An IPv4 address that a dual-stack socket reports in its IPv6-mapped form is written as plain
// IPv4. Real IPv6 addresses get brackets, which keep their colons apart from the one before the
// port.
QString WebServer::hostText(const QHostAddress &address, quint16 port)
{
    bool v4 = false;
    const quint32 ip4 = address.toIPv4Address(&v4);
    const QString host = v4 ? QHostAddress(ip4).toString() : QLatin1Char('[') + address.toString() + QLatin1Char(']');
    return host + QLatin1Char(':') + QString::number(port);
}

// With the default web path this is "/Quilo/login.jsp?dest=app". handle() cuts the query off
// before it compares, so the posted form still reaches login().
QString WebServer::loginAction() const
{
    return m_options.webPath + QStringLiteral("/login.jsp?dest=app");
}

// Routes on the path as sent, without decoding it; lookup() and repository() decode their own
// part. Most branches answer before returning, but a login is answered after its check, and a
// gateway call may be answered late or not at all under a fault mode.
void WebServer::handle(HttpConnection *c, const HttpRequest &request)
{
    const qsizetype q = request.target.indexOf('?');
    const QByteArray path = q < 0 ? request.target : request.target.left(q);
    const QByteArray query = q < 0 ? QByteArray() : request.target.mid(q + 1);
    const QByteArray app = m_options.webPath.toUtf8();
    // The closing slash keeps a neighbour such as "/Quilo/repository" from passing as part of
    // "/Quilo/repo".
    const QByteArray repo = m_options.repoPath().toUtf8() + '/';
    const bool get = request.method == "GET" || request.method == "HEAD";
    // The query is left out: it may carry a session name, never anything secret, but it is not needed.
    qCDebug(lcServerWeb) << request.method << path << "from" << c->peerText();

    if (path == app + "/login.jsp") {
        if (request.method == "POST")
            login(c, request);
        else if (get)
            loginPage(c, request);
        else
            c->respond(notAllowed("GET, HEAD, POST"));
        return;
    }
    if (path == app + "/gateway") {
        if (request.method == "POST")
            gateway(c, request);
        else
            c->respond(notAllowed("POST"));
        return;
    }
    if (path == m_options.uploadPath().toUtf8() || path == m_options.convertPath().toUtf8()) {
        if (request.method != "POST") {
            c->respond(notAllowed("POST"));
            return;
        }
        // Empty without a valid session. Whether that is acceptable is left to m_content, which is
        // told if a login is required.
        const QString user = m_sessions.userOfCookieHeader(request.header("cookie"));
        if (path == m_options.uploadPath().toUtf8())
            c->respond(m_content.upload(request, user, m_options.requireLogin));
        else if (mediaTypeOf(request) != "application/x-www-form-urlencoded")
            c->respond(HttpResponse::error(415));
        else
            c->respond(m_content.convert(request, user, m_options.requireLogin));
        return;
    }
    // Settled before the method is looked at, so a POST to an unknown path gets 404 and not 405.
    const bool known = path == "/" || path == app || path == app + '/' || path == app + "/assets/server.xml" ||
                       path == "/getms/get" || path.startsWith(repo);
    if (!known) {
        c->respond(HttpResponse::error(404));
        return;
    }
    if (!get) {
        c->respond(notAllowed("GET, HEAD"));
        return;
    }
    // The last branch takes whatever is left, so a path added to known needs its own branch here
    // or it is treated as a repository file. The repository part keeps its leading slash:
    // "/Quilo/repo/a%20b.pdf" is passed on as "/a%20b.pdf".
    if (path == "/")
        probe(c);
    else if (path == app || path == app + '/')
        c->respond(HttpResponse::html(200, LoginPage::neutral(loginAction())));
    else if (path == app + "/assets/server.xml")
        configuration(c);
    else if (path == "/getms/get")
        lookup(c, query);
    else
        repository(c, request, path.mid(m_options.repoPath().toUtf8().size()));
}

// Joins scheme, underscore, the address and port the client reached, and the web path, as in
// "https_HOST:8443/Quilo".
void WebServer::probe(HttpConnection *c)
{
    const QString answer = (c->isSecure() ? QStringLiteral("https") : QStringLiteral("http")) + QLatin1Char('_') +
                           hostText(c->localAddress(), c->localPort()) + m_options.webPath;
    c->respond(HttpResponse::text(200, answer.toUtf8()));
}

// A visitor whose cookie still names a session gets the logged-in page again with that same token;
// no new session is made. If the user is no longer in the seed, the form is shown instead.
void WebServer::loginPage(HttpConnection *c, const HttpRequest &request)
{
    const QByteArray token = WebSessionStore::tokenFromCookieHeader(request.header("cookie"));
    const QString username = token.isEmpty() ? QString() : m_sessions.userOf(token);
    if (const SeedUser *u = username.isEmpty() ? nullptr : m_media.seed().findUser(username)) {
        HttpResponse r = HttpResponse::html(
            200, LoginPage::loggedIn(u->username, u->firstName + QLatin1Char(' ') + u->lastName, token));
        r.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")});
        c->respond(r);
        return;
    }
    c->respond(HttpResponse::html(200, LoginPage::form(loginAction())));
}

void WebServer::login(HttpConnection *c, const HttpRequest &request)
{
    if (mediaTypeOf(request) != "application/x-www-form-urlencoded") {
        c->respond(HttpResponse::error(415));
        return;
    }
    const QHash<QString, QString> fields = LoginPage::formFields(request.body);
    // Spaces around the name are dropped, but in the password they count.
    const QString username = fields.value(QStringLiteral("username")).trimmed();
    const QString password = fields.value(QStringLiteral("password"));
    const QString address = c->peerAddress().toString();
    // Each address has a few checks in waiting at most, and all of them together a bound: past
    // it a login is asked to come again, so a flood of forms costs neither memory nor the time of
    // other addresses' logins.
    if (m_checksOf.value(address) >= kMaxChecksPerAddress || m_checksPending >= kMaxChecks) {
        qCInfo(lcServerWeb) << "login from" << address << "answered busy:" << m_checksOf.value(address)
                            << "of its checks and" << m_checksPending << "in all are waiting";
        HttpResponse r = HttpResponse::html(503, LoginPage::busy(loginAction(), username));
        r.headers.append({QByteArrayLiteral("Retry-After"), QByteArrayLiteral("2")});
        c->respond(r);
        return;
    }
    // From here on, each attempt must reach checkDone() exactly once, or its address slowly loses
    // its share.
    ++m_checksOf[address];
    ++m_checksPending;
    // Guesses of one user from one address wait longer each time.
    const QString key = LoginThrottle::keyOf(username, address);
    const qint64 waitMs = m_throttle.begin(key);
    // The check may outlast the connection, so it holds a QPointer and not a bare pointer.
    Check check{QPointer<HttpConnection>(c), key, username, password, address};
    if (waitMs <= 0) {
        queueCheck(std::move(check));
        return;
    }
    qCInfo(lcServerWeb) << "login attempt held for" << waitMs << "ms after failed ones";
    // The wait is a timer and not a sleeping thread, so a held attempt uses no pool thread. With
    // this as context, the timer does nothing once the server is gone.
    QTimer::singleShot(waitMs, this, [this, check] { queueCheck(check); });
}

void WebServer::queueCheck(Check check)
{
    // Copied first, because the next line moves the check away.
    const QString address = check.address;
    m_checks[address].enqueue(std::move(check));
    // An address stands in m_checkTurns once, and only while its queue holds something;
    // runChecks() relies on this when it dequeues without a test.
    if (!m_checkTurns.contains(address))
        m_checkTurns.append(address);
    runChecks();
}

// Undoes the two increments of login(). An entry that reaches zero is erased, so the table holds
// only addresses with attempts under way.
void WebServer::checkDone(const QString &address)
{
    const auto it = m_checksOf.find(address);
    if (it != m_checksOf.end() && --*it <= 0)
        m_checksOf.erase(it);
    --m_checksPending;
}

// Takes one check per address in turn, so a long queue delays its own address most. If A has three
// waiting and B one, the order is A1, B1, A2, A3. It is called whenever a check is queued or a
// thread becomes free.
void WebServer::runChecks()
{
    while (m_checksRunning < kCheckThreads && !m_checkTurns.isEmpty()) {
        const QString address = m_checkTurns.takeFirst();
        QQueue<Check> &queue = m_checks[address];
        Check check = queue.dequeue();
        // The reference into m_checks is dead after remove(), so the check was taken out before
        // and the queue is not used again.
        if (queue.isEmpty())
            m_checks.remove(address);
        else
            m_checkTurns.append(address);
        if (!check.connection) {
            // Nobody waits for this answer: the password is not checked, and the guess still counts.
            qCDebug(lcServerWeb) << "login check dropped: its connection has closed";
            m_throttle.failed(check.key);
            checkDone(address);
            continue;
        }
        const SeedUser *user =
            Seed::isValidUsername(check.username) ? m_media.seed().findUser(check.username) : nullptr;
        // The hash is copied here, so the pool thread has no need to read the seed. An empty
        // string stands for an unknown user.
        const QString stored = user ? user->passwordHash : QString();
        ++m_checksRunning;
        // The derivation takes a good part of a second: it runs off the event loop, which the
        // media side shares.
        m_passwordChecks.start([this, check, stored] {
            const OpenSslThreadScope openSsl;
            bool ok = false;
            // The result of this comparison is dropped on purpose: ok stays false for an unknown
            // user, and only the work is wanted.
            if (stored.isEmpty())
                PasswordHash::verify(check.password, unknownUserHash());
            else
                ok = PasswordHash::verify(check.password, stored);
            // Brings the outcome back to this object's thread, the only one that touches the
            // counters, the throttle and the connection.
            QMetaObject::invokeMethod(
                this,
                [this, check, ok] {
                    // The thread is counted as free before runChecks(), which would otherwise see
                    // a full pool and leave the next check waiting.
                    --m_checksRunning;
                    checkDone(check.address);
                    loginChecked(check.connection, check.key, check.username, ok);
                    runChecks();
                },
                Qt::QueuedConnection);
        });
    }
}

// The user is looked up again by name, as the check carried only strings. A right password whose
// user has gone from the seed meanwhile counts as a failed attempt.
void WebServer::loginChecked(const QPointer<HttpConnection> &c, const QString &key, const QString &username, bool ok)
{
    const SeedUser *u = ok ? m_media.seed().findUser(username) : nullptr;
    if (u)
        m_throttle.succeeded(key);
    else
        m_throttle.failed(key);
    if (!u) {
        // Only the log tells a wrong password from an unknown name; the page sent back is the same
        // for both.
        if (Seed::isValidUsername(username) && m_media.seed().findUser(username))
            qCInfo(lcServerWeb).noquote() << "login of" << username << "refused: wrong password";
        else
            qCInfo(lcServerWeb) << "login of an unknown user refused";
        if (c)
            c->respond(HttpResponse::html(200, LoginPage::form(loginAction(), username, true)));
        return;
    }
    qCInfo(lcServerWeb).noquote() << "login of" << u->username;
    // The password was right and the throttle knows it, but with the client gone no session is
    // made, so no place in the table goes to a token nobody received.
    if (!c)
        return;
    const QByteArray token = m_sessions.create(u->username);
    if (token.isEmpty()) {
        qCWarning(lcServerWeb) << "the login table is full; a login is asked to come again";
        HttpResponse r = HttpResponse::html(503, LoginPage::busy(loginAction(), u->username));
        r.headers.append({QByteArrayLiteral("Retry-After"), QByteArrayLiteral("60")});
        c->respond(r);
        return;
    }
    HttpResponse r =
        HttpResponse::html(200, LoginPage::loggedIn(u->username, u->firstName + QLatin1Char(' ') + u->lastName, token));
    r.headers.append(
        {QByteArrayLiteral("Set-Cookie"), WebSessionStore::setCookieValue(token, m_options.webPath, c->isSecure())});
    // The page holds the token: no cache keeps it.
    r.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")});
    c->respond(r);
}

// A malformed document still goes out with status 200 and the XML type, so that the client's
// parser meets the error and not its HTTP layer.
void WebServer::configuration(HttpConnection *c)
{
    switch (m_options.faults.config) {
    case WebFaultModes::Config::Missing:
        c->respond(HttpResponse::error(404));
        return;
    case WebFaultModes::Config::Malformed:
        c->respond(HttpResponse::text(200, ConfigDocument::malformed(m_options, m_media.options().app),
                                      QByteArrayLiteral("application/xml; charset=utf-8")));
        return;
    case WebFaultModes::Config::None:
        break;
    }
    c->respond(HttpResponse::text(200, ConfigDocument::build(m_options, m_media.options().app),
                                  QByteArrayLiteral("application/xml; charset=utf-8")));
}

void WebServer::lookup(HttpConnection *c, const QByteArray &query)
{
    switch (m_options.faults.lookup) {
    case WebFaultModes::Lookup::Fail:
        c->respond(HttpResponse::error(500));
        return;
    case WebFaultModes::Lookup::Garbage:
        c->respond(HttpResponse::text(200, QByteArrayLiteral("<html>oops</html>"),
                                      QByteArrayLiteral("text/html; charset=utf-8")));
        return;
    case WebFaultModes::Lookup::None:
        break;
    }
    // The whole query is the session name, with no key before it: "?Math%20101" asks for "Math
    // 101". A plus sign stays a plus.
    const QString session = QString::fromUtf8(QByteArray::fromPercentEncoding(query));
    if (!m_media.seed().findSession(session)) {
        c->respond(HttpResponse::error(404));
        return;
    }
    // Read from the running listeners and not from the options, so a port chosen by the system is
    // given correctly.
    quint16 rtmpPort = 0;
    for (const auto &[scheme, port] : m_media.listeningPorts()) {
        if (scheme == QLatin1String("rtmp"))
            rtmpPort = port;
    }
    // The media side listens where this side does; on a wildcard address, the address the client reached.
    const QHostAddress listen = m_media.options().listenAddress;
    const bool wildcard =
        listen == QHostAddress::Any || listen == QHostAddress::AnyIPv4 || listen == QHostAddress::AnyIPv6;
    c->respond(HttpResponse::text(200, hostText(wildcard ? c->localAddress() : listen, rtmpPort).toUtf8()));
}

// An empty user is someone without a session, let in only where no login is required. Someone who
// is logged in is still held to the session's own rule, even on a server that requires no login.
bool WebServer::mayReadRecording(const SeedClassSession &session, const QString &user) const
{
    if (user.isEmpty())
        return !m_options.requireLogin;
    return m_media.seed().mayReadRecording(session, user);
}

void WebServer::repository(HttpConnection *c, const HttpRequest &request, const QByteArray &encodedPath)
{
    // Decoded before it is resolved, so that resolve() judges the real characters: "%2e%2e"
    // reaches it as "..".
    const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(encodedPath));
    const ContentRepository::Resolved r = m_repository.resolve(path);
    if (r.status == ContentRepository::Resolved::Refused) {
        qCInfo(lcServerWeb) << "repository path refused from" << c->peerText();
        c->respond(HttpResponse::error(403));
        return;
    }
    // A recording is its session's own, wherever it is kept: asked before whether it exists, so
    // that nobody else learns even that.
    if (const SeedClassSession *session = m_repository.recordingSessionOf(path)) {
        if (!mayReadRecording(*session, m_sessions.userOfCookieHeader(request.header("cookie")))) {
            qCInfo(lcServerWeb) << "recording of" << session->name() << "refused to" << c->peerText()
                                << "(not a member of its session)";
            c->respond(HttpResponse::error(403));
            return;
        }
    }
    // A folder gets the same 404 as a missing file; no listing is made.
    if (r.status != ContentRepository::Resolved::Found || !QFileInfo(r.localPath).isFile()) {
        c->respond(HttpResponse::error(404));
        return;
    }
    HttpResponse response;
    response.contentType = ContentRepository::contentTypeOf(r.localPath);
    response.filePath = r.localPath;
    // Content is data, never a page of this origin: no script in an uploaded file runs here.
    response.headers.append({QByteArrayLiteral("Content-Security-Policy"), QByteArrayLiteral("sandbox")});
    c->respond(response);
}

// One packet may hold several calls, and they share one HTTP response. Each answer carries its
// call's responseUri, by which the client matches them. A failed call is reported inside the
// packet, still with status 200.
void WebServer::gateway(HttpConnection *c, const HttpRequest &request)
{
    if (mediaTypeOf(request) != QByteArray(remoting::AmfContentType.data(), remoting::AmfContentType.size())) {
        c->respond(HttpResponse::error(415));
        return;
    }
    QList<remoting::RemotingGateway::Call> calls;
    if (!remoting::RemotingGateway::decodeRequest(request.body, &calls) || calls.isEmpty()) {
        qCInfo(lcServerWeb) << "undecodable remoting request from" << c->peerText();
        c->respond(HttpResponse::error(400));
        return;
    }
    const QString caller = m_sessions.userOfCookieHeader(request.header("cookie"));
    const bool loggedIn = !caller.isEmpty();
    const WebFaultModes &faults = m_options.faults;
    QList<remoting::RemotingGateway::Answer> answers;
    // Fault modes act on the whole packet: one call that is not to be answered silences all of
    // them, and the longest delay holds for all. Delays of -1 and 500 give 500 ms; -1 throughout
    // means answer at once.
    bool never = false;
    int lateMs = -1;
    for (const auto &call : std::as_const(calls)) {
        const QString &service = call.request.service;
        const QString &operation = call.request.operation;
        qCInfo(lcServerWeb).noquote() << "remoting" << service + QLatin1Char('.') + operation;
        never = never || faults.neverAnswers(service, operation);
        lateMs = qMax(lateMs, faults.lateMs(service, operation));
        RemotingServices::Outcome outcome;
        // The login comes first, so a caller without a session sees neither the service nor its
        // simulated error. Calls that pass are carried out here, even if their answer is then
        // delayed or withheld.
        if (m_options.requireLogin && !loggedIn)
            outcome = RemotingServices::Outcome::fail(RemotingServices::kLoginRequired, QStringLiteral("Log in first"));
        else if (faults.errs(service, operation))
            outcome = RemotingServices::Outcome::fail(RemotingServices::kFault,
                                                      QStringLiteral("%1 fails (fault mode)").arg(operation));
        else
            outcome = m_services.call(service, operation, call.request.parameters, caller);
        remoting::RemotingGateway::Answer answer;
        answer.responseUri = call.responseUri;
        answer.failed = outcome.failed;
        answer.result = outcome.result;
        answer.error = outcome.error;
        answers.append(answer);
    }
    if (never) {
        // The request is taken in and left unanswered; the connection ends when the client gives up.
        qCInfo(lcServerWeb) << "remoting call left unanswered (fault mode)";
        return;
    }
    const QByteArray packet = remoting::RemotingGateway::encodeAnswers(answers);
    // An empty packet means the answers could not be encoded, as at least one call was present.
    HttpResponse response =
        packet.isEmpty()
            ? HttpResponse::error(500)
            : HttpResponse::text(200, packet,
                                 QByteArray(remoting::AmfContentType.data(), remoting::AmfContentType.size()));
    response.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")});
    if (lateMs < 0) {
        c->respond(response);
        return;
    }
    // The client may hang up during the delay; the QPointer is then null and the response is
    // dropped.
    QTimer::singleShot(lateMs, this, [connection = QPointer<HttpConnection>(c), response] {
        if (connection)
            connection->respond(response);
    });
}

} // namespace ozo::server
