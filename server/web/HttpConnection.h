#pragma once

#include "server/http/HttpRequestParser.h"
#include "server/http/HttpResponse.h"

#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

namespace ozo::server {

/// One HTTP/1.1 connection of the web side, plain or TLS: reads bounded requests one at a time and
/// hands each to the handler, which answers it with respond(), at once or later (a late or a never
/// answered remoting call). Requests that follow wait in the socket until the answer has gone out,
/// so answers keep the order of the requests and a client that pipelines cannot grow the buffers.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIdleMs = 60000;
    static constexpr qint64 kReadBufferBytes = 64 * 1024;
    static constexpr qint64 kFileChunkBytes = 64 * 1024;
    static constexpr qint64 kMaxQueuedBytes = 256 * 1024;

    using Handler = std::function<void(HttpConnection *connection, const HttpRequest &request)>;

    HttpConnection(QTcpSocket *socket, bool secure, HttpRequestParser::Limits limits, Handler handler,
                   QObject *parent = nullptr);
    ~HttpConnection() override;

    bool isSecure() const { return m_secure; }
    QHostAddress localAddress() const;
    QHostAddress peerAddress() const;
    quint16 localPort() const;
    QString peerText() const;

    /// Answers the request in progress; a second answer to the same request is dropped.
    void respond(HttpResponse response);
    /// Closes the connection without an answer to the request in progress.
    void abort();

Q_SIGNALS:
    /// The connection has closed; the receiver deletes it (later).
    void finished(ozo::server::HttpConnection *connection);

private:
    void onReadable();
    void processNext();
    void pumpFile();
    void answerDone();
    void onDisconnected();

    QPointer<QTcpSocket> m_socket;
    bool m_secure = false;
    HttpRequestParser m_parser;
    Handler m_handler;
    QTimer m_idle;
    bool m_busy = false; ///< a request is being answered
    bool m_keepAlive = true;
    bool m_headOnly = false;
    bool m_closing = false;
    bool m_finished = false;
    std::unique_ptr<QFile> m_file;
    qint64 m_fileLeft = 0;
};

} // namespace ozo::server
