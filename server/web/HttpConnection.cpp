#include "server/web/HttpConnection.h"

#include "server/common/ServerLogging.h"

namespace ozo::server {

HttpConnection::HttpConnection(QTcpSocket *socket, bool secure, HttpRequestParser::Limits limits, Handler handler,
                               QObject *parent)
    : QObject(parent), m_socket(socket), m_secure(secure), m_parser(limits), m_handler(std::move(handler))
{
    socket->setParent(this);
    // While a request is answered nothing is read, so the socket's own buffer is what bounds a
    // client that keeps sending.
    socket->setReadBufferSize(kReadBufferBytes);
    m_idle.setSingleShot(true);
    m_idle.setInterval(kIdleMs);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_socket)
            m_socket->disconnectFromHost();
    });
    m_idle.start();
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadable);
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        m_idle.start();
        if (m_file)
            pumpFile();
    });
    connect(socket, &QTcpSocket::disconnected, this, &HttpConnection::onDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (e != QAbstractSocket::RemoteHostClosedError)
            qCDebug(lcServerWeb) << "connection from" << peerText() << "failed:" << (m_socket ? m_socket->errorString() : QString());
    });
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &HttpConnection::onReadable, Qt::QueuedConnection);
}

HttpConnection::~HttpConnection()
{
    if (m_socket)
        m_socket->disconnect(this);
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
    if (m_busy || m_closing)
        return;
    processNext();
}

void HttpConnection::processNext()
{
    if (!m_socket || m_busy || m_closing)
        return;
    m_parser.feed(m_socket->readAll());
    HttpRequest request;
    const HttpRequestParser::Result r = m_parser.next(&request);
    if (r == HttpRequestParser::Result::NeedMore)
        return;
    m_busy = true;
    m_idle.start();
    if (r == HttpRequestParser::Result::Error) {
        qCInfo(lcServerWeb) << "bad request from" << peerText() << "answered" << m_parser.errorStatus();
        m_keepAlive = false;
        m_headOnly = false;
        respond(HttpResponse::error(m_parser.errorStatus()));
        return;
    }
    m_keepAlive = request.keepAlive();
    m_headOnly = request.method == "HEAD";
    m_handler(this, request);
}

void HttpConnection::respond(HttpResponse response)
{
    if (!m_busy || m_closing || m_file || !m_socket)
        return;
    m_idle.start();
    if (!response.filePath.isEmpty()) {
        auto file = std::make_unique<QFile>(response.filePath);
        if (!file->open(QIODevice::ReadOnly)) {
            response = HttpResponse::error(404);
        } else {
            const qint64 size = file->size();
            m_socket->write(response.head(size, m_keepAlive));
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
    while (m_fileLeft > 0 && m_socket->bytesToWrite() < kMaxQueuedBytes) {
        const QByteArray chunk = m_file->read(qMin(kFileChunkBytes, m_fileLeft));
        if (chunk.isEmpty()) {
            // The file shrank under us: the promised length cannot be kept, so the connection ends.
            qCWarning(lcServerWeb) << "could not read" << m_file->fileName() << "to the end";
            m_file.reset();
            m_keepAlive = false;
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

void HttpConnection::answerDone()
{
    m_busy = false;
    if (!m_keepAlive) {
        m_closing = true;
        m_socket->disconnectFromHost();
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
    if (m_socket)
        m_socket->abort();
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
    if (!m_finished) {
        m_finished = true;
        Q_EMIT finished(this);
    }
}

} // namespace ozo::server
