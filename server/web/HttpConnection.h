#pragma once

#include "server/http/HttpRequestParser.h"
#include "server/http/HttpResponse.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

class QTemporaryFile;

namespace ozo::server {

/// One HTTP/1.1 connection of the web side, plain or TLS: reads bounded requests one at a time and
/// hands each to the handler, which answers it with respond(), at once or later (a late or a never
/// answered remoting call). Each head is shown to the head check before its body is read, which
/// refuses it unread, has the body kept in memory or streams it into a temporary file. Requests
/// that follow wait in the socket until the answer has drained below a bound, so answers keep the
/// order of the requests and a client that pipelines without reading cannot grow the buffers.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIdleMs = 60000;
    /// A head, once begun (or once the connection is taken in), must be complete this soon, and a
    /// body kept in memory as soon again.
    static constexpr int kHeadMs = 10000;
    static constexpr qint64 kReadBufferBytes = 64 * 1024;
    static constexpr qint64 kFileChunkBytes = 64 * 1024;
    /// What may wait to be written before the next request is read.
    static constexpr qint64 kMaxQueuedBytes = 256 * 1024;

    /// What becomes of a request's body, decided from its head.
    struct BodyPlan
    {
        enum class Kind
        {
            Memory = 1, ///< read into HttpRequest::body
            File,       ///< streamed into a temporary file, named by HttpRequest::bodyFile
            Refuse,     ///< answered with refusal unread; the connection closes after it
        };
        Kind kind = Kind::Memory;
        HttpResponse refusal;
        /// Memory: asked before each piece of the body is kept; false refuses the request (503).
        std::function<bool(qint64 bytes)> charge;
        /// Called once when the request is done with (answered, refused or the connection gone):
        /// gives back what the check reserved for the body.
        std::function<void()> release;
    };

    using Handler = std::function<void(HttpConnection *connection, const HttpRequest &request)>;
    using HeadCheck = std::function<BodyPlan(HttpConnection *connection, const HttpRequest &head)>;

    /// headCheck may be empty: every body is then kept in memory.
    HttpConnection(QTcpSocket *socket, bool secure, HttpRequestParser::Limits limits, Handler handler,
                   HeadCheck headCheck = {}, QObject *parent = nullptr);
    ~HttpConnection() override;

    bool isSecure() const { return m_secure; }
    QHostAddress localAddress() const;
    QHostAddress peerAddress() const;
    quint16 localPort() const;
    QString peerText() const;
    /// Whether the connection only waits for (or reads) a head: nothing of it would be lost if it
    /// were closed now.
    bool isWaitingForRequest() const { return !m_busy && !m_inRequest && !m_closing; }
    /// The folder temporary body files are made in (default: the system's).
    void setTemporaryFolder(const QString &folder) { m_temporaryFolder = folder; }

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
    /// Reads at most what the parser wants from the socket into it; false when nothing came.
    bool readMore();
    /// The head is complete: asks the check what becomes of the body; false when it was refused.
    bool startBody();
    void pumpFile();
    void answerDone();
    void releaseBody();
    void onDisconnected();
    /// What waits to be written, over TLS the encrypted bytes included.
    qint64 queuedBytes() const;

    QPointer<QTcpSocket> m_socket;
    bool m_secure = false;
    HttpRequestParser m_parser;
    Handler m_handler;
    HeadCheck m_headCheck;
    QTimer m_idle;
    QTimer m_headTimer;
    bool m_busy = false;      ///< a request is being answered
    bool m_inRequest = false; ///< a head was read and its body is being read
    bool m_draining = false;  ///< an answer is waiting to drain before the next request is read
    bool m_keepAlive = true;
    bool m_headOnly = false;
    bool m_closing = false;
    bool m_finished = false;
    HttpRequest m_request;
    BodyPlan::Kind m_bodyKind = BodyPlan::Kind::Memory;
    std::unique_ptr<QTemporaryFile> m_bodyFile;
    std::function<bool(qint64)> m_charge;
    std::function<void()> m_release;
    QString m_temporaryFolder;
    std::unique_ptr<QFile> m_file;
    qint64 m_fileLeft = 0;
};

} // namespace ozo::server
