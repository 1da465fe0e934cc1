/*
 * Carries one client connection through a cycle of head, body, answer and next head. processNext()
 * drives it: it feeds the parser from the socket, lets startBody() settle where the body goes and
 * calls the handler once the request is complete. respond() writes the answer, through pumpFile()
 * for a file, and answerDone() either closes the connection or arranges the next round. The flags
 * m_busy, m_inRequest, m_draining and m_closing say where in the cycle it stands, and respond()
 * drops an answer unless m_busy is set. Everything runs from signals and queued calls on one
 * thread.
 */
#include "server/web/HttpConnection.h"

#include "server/common/ServerLogging.h"

#include <QDir>
#include <QSslSocket>
#include <QTemporaryFile>

namespace ozo::server {

HttpConnection::HttpConnection(QTcpSocket *socket, bool secure, HttpRequestParser::Limits limits, Handler handler,
                               HeadCheck headCheck, QObject *parent)
    : QObject(parent), m_socket(socket), m_secure(secure), m_parser(limits), m_handler(std::move(handler)),
      m_headCheck(std::move(headCheck))
{
    socket->setParent(this);
    // Only what the parser asks for is taken from the socket, so the socket's own buffer is what
    // bounds a client that keeps sending.
    socket->setReadBufferSize(kReadBufferBytes);
    m_idle.setSingleShot(true);
    // Restarted by bytes read, by bytes written, when a request goes to the handler and when it is
    // answered. A handler that stays silent for longer than this finds the connection closed.
    m_idle.setInterval(kIdleMs);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        // An answer nobody reads would keep a graceful close waiting for ever.
        if (m_socket && queuedBytes() > 0)
            abort();
        else if (m_socket)
            m_socket->disconnectFromHost();
    });
    m_idle.start();
    // A head that dribbles in keeps the connection from going idle; it has a bound of its own.
    m_headTimer.setSingleShot(true);
    m_headTimer.setInterval(kHeadMs);
    connect(&m_headTimer, &QTimer::timeout, this, [this] {
        qCInfo(lcServerWeb) << "no complete request from" << peerText() << "in time; closing";
        abort();
    });
    // Runs from the start, so a client that connects and sends nothing is dropped after kHeadMs
    // and not after the longer idle time. Between later requests it rests until readMore() sees a
    // first byte.
    m_headTimer.start();
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadable);
    const auto written = [this] {
        m_idle.start();
        if (m_file)
            pumpFile();
        // Reading was held back by answerDone() because too much was queued. No new readyRead
        // comes for bytes that are already buffered, so processNext() has to be called from here.
        if (m_draining && m_socket && queuedBytes() <= kMaxQueuedBytes) {
            m_draining = false;
            processNext();
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, this, written);
    // Over TLS the answer waits, encrypted, below the socket's own count.
    if (auto *tls = qobject_cast<QSslSocket *>(socket))
        connect(tls, &QSslSocket::encryptedBytesWritten, this, written);
    connect(socket, &QTcpSocket::disconnected, this, &HttpConnection::onDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // A client closing its side is the ordinary end of a connection and not worth a log line.
        // Cleaning up is left to onDisconnected().
        if (e != QAbstractSocket::RemoteHostClosedError)
            qCDebug(lcServerWeb) << "connection from" << peerText()
                                 << "failed:" << (m_socket ? m_socket->errorString() : QString());
    });
    // Bytes that arrived before the connections above were made will not be announced again. The
    // call is queued so that whoever creates the connection can first set the temporary folder and
    // connect to finished().
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &HttpConnection::onReadable, Qt::QueuedConnection);
}

HttpConnection::~HttpConnection()
{
    releaseBody();
    // The socket is a child and is destroyed after the members of this class. Without the
    // disconnect, its closing signals could reach slots that use members already gone.
    if (m_socket)
        m_socket->disconnect(this);
}

qint64 HttpConnection::queuedBytes() const
{
    if (!m_socket)
        return 0;
    const auto *tls = qobject_cast<const QSslSocket *>(m_socket.data());
    return m_socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0);
}

QHostAddress HttpConnection::peerAddress() const
{
    return m_socket ? m_socket->peerAddress() : QHostAddress();
}

QHostAddress HttpConnection::localAddress() const
{
    return m_socket ? m_socket->localAddress() : QHostAddress();
}

quint16 HttpConnection::localPort() const
{
    return m_socket ? m_socket->localPort() : 0;
}

QString HttpConnection::peerText() const
{
    return m_socket ? m_socket->peerAddress().toString() : QString();
}

void HttpConnection::onReadable()
{
    // The bytes stay in the socket. Once the answer is out, answerDone() or the write handler
    // takes up reading again.
    if (m_busy || m_closing || m_draining)
        return;
    processNext();
}

bool HttpConnection::readMore()
{
    if (!m_socket)
        return false;
    // The parser says how much it can use, and one read takes at most kReadBufferBytes of that.
    // False means nothing can be had now, which makes the callers return to the event loop.
    const qint64 wanted = qMin(m_parser.wanted(), kReadBufferBytes);
    if (wanted <= 0 || m_socket->bytesAvailable() <= 0)
        return false;
    const QByteArray bytes = m_socket->read(wanted);
    if (bytes.isEmpty())
        return false;
    m_idle.start();
    if (!m_inRequest && !m_headTimer.isActive())
        m_headTimer.start(); // the first byte of a head
    m_parser.feed(bytes);
    return true;
}

void HttpConnection::processNext()
{
    while (m_socket && !m_busy && !m_closing && !m_draining) {
        if (!m_inRequest) {
            const HttpRequestParser::Result r = m_parser.nextHead(&m_request);
            if (r == HttpRequestParser::Result::NeedMore) {
                if (readMore())
                    continue;
                return;
            }
            m_headTimer.stop();
            if (r == HttpRequestParser::Result::Error) {
                qCInfo(lcServerWeb) << "bad request from" << peerText() << "answered" << m_parser.errorStatus();
                // No request was completed, but respond() drops answers unless one is in progress,
                // so it is marked as such. After a malformed head it is unknown where the next
                // request begins, hence the close. The HEAD flag may still stand from an earlier
                // request and is cleared so that the error page is sent.
                m_busy = true;
                m_keepAlive = false;
                m_headOnly = false;
                respond(HttpResponse::error(m_parser.errorStatus()));
                return;
            }
            m_inRequest = true;
            if (!startBody())
                return;
        }
        while (m_parser.inBody()) {
            const QByteArray chunk = m_parser.takeBody(kReadBufferBytes);
            if (chunk.isEmpty()) {
                if (readMore())
                    continue;
                return; // the rest of the body is still coming
            }
            if (m_bodyKind == BodyPlan::Kind::Memory) {
                // The charge is asked before the piece is appended, so memory that was not granted
                // is never held. An empty charge means no such limit.
                if (m_charge && !m_charge(chunk.size())) {
                    qCInfo(lcServerWeb) << "request from" << peerText() << "refused: too many request bodies held";
                    m_inRequest = false;
                    m_busy = true;
                    m_keepAlive = false;
                    // Answering gives the reservation back, so the pieces it stood for are dropped
                    // first.
                    m_request.body.clear();
                    HttpResponse busy = HttpResponse::error(503);
                    busy.headers.append({QByteArrayLiteral("Retry-After"), QByteArrayLiteral("1")});
                    respond(busy);
                    return;
                }
                m_request.body += chunk;
            } else if (m_bodyFile->write(chunk) != chunk.size()) {
                qCWarning(lcServerWeb) << "cannot keep a request body:" << m_bodyFile->errorString();
                m_inRequest = false;
                m_busy = true;
                m_keepAlive = false;
                respond(HttpResponse::error(503));
                return;
            }
        }
        if (m_bodyFile) {
            // The handler gets a file name and opens the file by itself, so buffered bytes must
            // reach the file first. The file is deleted when the request is answered; a handler
            // that wants to keep the content must take it before that.
            m_bodyFile->flush();
            m_request.bodyFile = m_bodyFile->fileName();
        }
        m_headTimer.stop();
        m_inRequest = false;
        // Set before the handler is called, since the handler may answer at once from inside the
        // call.
        m_busy = true;
        m_idle.start();
        m_keepAlive = m_request.keepAlive();
        m_headOnly = m_request.method == "HEAD";
        // The handler works on a local copy, so m_request is fresh again whatever happens during
        // the call. The loop ends here in any case; the next request starts from answerDone().
        const HttpRequest request = std::move(m_request);
        m_request = HttpRequest();
        m_handler(this, request);
        return;
    }
}

bool HttpConnection::startBody()
{
    BodyPlan plan;
    if (m_headCheck)
        plan = m_headCheck(this, m_request);
    // Taken over before any of the exits below, so that a refusal or a failed temporary file also
    // gives back what the check reserved.
    m_release = std::move(plan.release);
    m_charge = std::move(plan.charge);
    m_bodyKind = plan.kind;
    // A small body comes as soon as its head; an upload may take its time, byte after byte.
    if (plan.kind == BodyPlan::Kind::Memory && m_parser.inBody())
        m_headTimer.start();
    if (plan.kind == BodyPlan::Kind::Refuse) {
        // The body stays unread: the connection cannot go on after it.
        m_inRequest = false;
        m_busy = true;
        m_keepAlive = false;
        m_headOnly = m_request.method == "HEAD";
        respond(plan.refusal);
        return false;
    }
    if (plan.kind == BodyPlan::Kind::File) {
        const QString folder = m_temporaryFolder.isEmpty() ? QDir::tempPath() : m_temporaryFolder;
        // QTemporaryFile replaces the X's with characters that make the name unique and deletes
        // the file when the object goes, which releaseBody() relies on.
        m_bodyFile = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("quilo-body-XXXXXX")));
        if (!m_bodyFile->open()) {
            qCWarning(lcServerWeb) << "cannot make a file for a request body in" << folder;
            m_bodyFile.reset();
            m_inRequest = false;
            m_busy = true;
            m_keepAlive = false;
            respond(HttpResponse::error(503));
            return false;
        }
    }
    return true;
}

void HttpConnection::respond(HttpResponse response)
{
    // Drops a second answer, one that comes after the close, and one given while a file is still
    // being sent, when m_busy is still set.
    if (!m_busy || m_closing || m_file || !m_socket)
        return;
    m_idle.start();
    if (!response.filePath.isEmpty()) {
        auto file = std::make_unique<QFile>(response.filePath);
        // Opened before anything is written, because a head once sent cannot be taken back. On
        // failure the 404 takes the file's place and goes out by the path for answers in memory.
        if (!file->open(QIODevice::ReadOnly)) {
            response = HttpResponse::error(404);
        } else {
            const qint64 size = file->size();
            m_socket->write(response.head(size, m_keepAlive));
            // An answer to HEAD announces the full length but sends no content. It is finished at
            // once, as is an empty file, without involving pumpFile().
            if (!m_headOnly && size > 0) {
                m_file = std::move(file);
                m_fileLeft = size;
                pumpFile();
                return;
            }
            answerDone();
            return;
        }
    }
    m_socket->write(response.head(response.body.size(), m_keepAlive));
    if (!m_headOnly)
        m_socket->write(response.body);
    answerDone();
}

void HttpConnection::pumpFile()
{
    if (!m_socket || !m_file)
        return;
    // Keeps a large file from being loaded whole. If nothing drains meanwhile, a file of 1 MiB has
    // four pieces of 64 KiB queued when the bound of 256 KiB is reached; each write signal then
    // calls this again for more.
    while (m_fileLeft > 0 && queuedBytes() < kMaxQueuedBytes) {
        const QByteArray chunk = m_file->read(qMin(kFileChunkBytes, m_fileLeft));
        if (chunk.isEmpty()) {
            // The file shrank under us: the promised length cannot be kept, so the connection ends.
            qCWarning(lcServerWeb) << "could not read" << m_file->fileName() << "to the end";
            m_file.reset();
            m_keepAlive = false;
            // m_busy stays set on this way out, so no further request is read while the socket
            // closes. The request's body is released in onDisconnected().
            m_socket->disconnectFromHost();
            return;
        }
        m_socket->write(chunk);
        m_fileLeft -= chunk.size();
    }
    if (m_fileLeft > 0)
        return;
    m_file.reset();
    answerDone();
}

void HttpConnection::releaseBody()
{
    m_bodyFile.reset();
    if (m_release) {
        // Moved out and cleared before the call, so it runs once even if it leads back here. A
        // moved-from function may still hold something, hence the explicit null.
        const auto release = std::move(m_release);
        m_release = nullptr;
        release();
    }
}

void HttpConnection::answerDone()
{
    m_busy = false;
    releaseBody();
    if (!m_keepAlive) {
        m_closing = true;
        // A graceful close: what is still queued goes out first, and finished() follows from the
        // disconnected signal.
        m_socket->disconnectFromHost();
        return;
    }
    // The next request is read only once this answer has mostly gone out: a client that sends
    // requests and reads nothing holds no more than this bound here.
    if (queuedBytes() > kMaxQueuedBytes) {
        // After an answer of 300 KiB that nobody has read yet, this waits until no more than 256
        // KiB are left.
        m_draining = true;
        return;
    }
    // The next request may be buffered already; take it on a later turn so that a client pipelining
    // many requests does not nest calls.
    QMetaObject::invokeMethod(this, &HttpConnection::processNext, Qt::QueuedConnection);
}

void HttpConnection::abort()
{
    m_closing = true;
    m_file.reset();
    m_headTimer.stop();
    releaseBody();
    if (m_socket)
        m_socket->abort();
    // Aborting a connected socket can emit disconnected at once, and onDisconnected() has then
    // announced the end already. A socket that was no longer connected emits nothing, so it is
    // announced here. The flag keeps it to one signal either way.
    if (!m_finished) {
        m_finished = true;
        Q_EMIT finished(this);
    }
}

void HttpConnection::onDisconnected()
{
    m_closing = true;
    m_file.reset();
    m_idle.stop();
    m_headTimer.stop();
    releaseBody();
    if (!m_finished) {
        m_finished = true;
        Q_EMIT finished(this);
    }
}

} // namespace ozo::server
