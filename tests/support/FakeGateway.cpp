/*
 * Collects the bytes of each socket in its own buffer until one whole HTTP request is there, then
 * decodes it, records it and answers it according to the mode. The handler builds one answer per
 * decoded call, and the encoded body either goes out at once or waits in m_held for release().
 * Replies with a body pass through send(), which also closes the connection and counts the answer.
 * The mode is read when a request is complete, so it must be set by then.
 */
#include "support/FakeGateway.h"

#include "protocol/remoting/RemotingAliases.h"

#include <QTcpSocket>

using ozo::remoting::RemotingGateway;

FakeGateway::FakeGateway(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

FakeGateway::~FakeGateway()
{
    // The sockets die with the server, after the buffers: let none of them call back into us.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

bool FakeGateway::listen()
{
    // Port 0 lets the system pick a free port, so url() names a usable address only after this has
    // succeeded.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl FakeGateway::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/Quilo/amf").arg(m_server.serverPort()));
}

void FakeGateway::onReadyRead(QTcpSocket *socket)
{
    // A request may arrive over several readyRead signals; the buffer keeps the part read so far
    // between them.
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request request;
    qsizetype contentLength = 0;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Splitting at the line feed leaves a carriage return at the end of each line, which
        // trimmed() removes.
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length")
            contentLength = value.toLongLong();
        else if (name == "content-type")
            request.contentType = value;
    }
    // The 4 is the blank line that ends the headers. With headerEnd at 120 and a content length of
    // 30, nothing happens until 154 bytes are buffered.
    if (buffer.size() < headerEnd + 4 + contentLength)
        return;
    request.body = buffer.mid(headerEnd + 4, contentLength);
    buffer.remove(0, headerEnd + 4 + contentLength);
    request.decoded = RemotingGateway::decodeRequest(request.body, &request.calls);
    m_requests.append(request);
    // Emitted before respond(), so a directly connected slot can still change the mode or the
    // handler for this very request.
    Q_EMIT requestReceived();
    respond(socket, request);
}

void FakeGateway::respond(QTcpSocket *socket, const Request &request)
{
    switch (m_mode) {
    case Mode::Never:
        return;
    case Mode::HttpError:
        send(socket, 500, QByteArrayLiteral("gateway failure"));
        return;
    case Mode::Raw:
        send(socket, 200, m_raw);
        return;
    case Mode::Close:
        socket->disconnectFromHost();
        return;
    case Mode::Answer:
    case Mode::Hold:
        break;
    }
    QList<RemotingGateway::Answer> answers;
    for (const RemotingGateway::Call &call : request.calls) {
        RemotingGateway::Answer answer = m_handler ? m_handler(call) : RemotingGateway::Answer{};
        // The response URI ties an answer to its call, so a handler may leave it empty and fill in
        // only the result.
        if (answer.responseUri.isEmpty())
            answer.responseUri = call.responseUri;
        answers.append(answer);
    }
    const QByteArray body = RemotingGateway::encodeAnswers(answers);
    if (m_mode == Mode::Hold)
        m_held.append({QPointer<QTcpSocket>(socket), body});
    else
        send(socket, 200, body);
}

void FakeGateway::release()
{
    // Empties m_held before anything is sent, so a slot on answerSent that calls release() again
    // does not send the same answers twice.
    const auto held = std::exchange(m_held, {});
    for (const auto &[socket, body] : held) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            send(socket, 200, body);
        else {
            // The client has gone, but the answer still counts, so a test waiting for answerSent
            // is not left hanging.
            ++m_answersSent;
            Q_EMIT answerSent();
        }
    }
}

void FakeGateway::send(QTcpSocket *socket, int status, const QByteArray &body)
{
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Internal Server Error");
    response +=
        "\r\nContent-Type: " + QByteArray(ozo::remoting::AmfContentType.data(), ozo::remoting::AmfContentType.size());
    response += "\r\nContent-Length: " + QByteArray::number(body.size());
    response += "\r\nConnection: close\r\n\r\n" + body;
    socket->write(response);
    socket->disconnectFromHost();
    ++m_answersSent;
    Q_EMIT answerSent();
}
