#include "protocol/rtmp/HttpTunnelTransport.h"

#include "protocol/rtmp/RtmpLogging.h"

#include <QNetworkReply>
#include <QNetworkRequest>

// QNetworkAccessManager carries the requests: it keeps the HTTP connection alive from one request
// to the next, follows the program's proxy settings (getting through networks that pass nothing
// but HTTP is what tunnelling is for) and reads length-delimited and chunked answers alike. With
// one request at a time it uses one connection.

namespace ozo::rtmp {

namespace {
constexpr int kHttpOk = 200;
constexpr int kHttpNotFound = 404;
constexpr int kMaxSessionIdBytes = 256;

// The one byte that the open, idle and close requests carry.
const QByteArray &emptyBody()
{
    static const QByteArray body(1, '\0');
    return body;
}
} // namespace

HttpTunnelTransport::HttpTunnelTransport(QObject *parent) : RtmpTransport(parent)
{
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &HttpTunnelTransport::next);
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_network.setTransferTimeout(kRequestTimeoutMs);
}

HttpTunnelTransport::~HttpTunnelTransport()
{
    m_phase = Phase::Ended;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void HttpTunnelTransport::open(const RtmpUrl &url)
{
    m_base = QUrl();
    m_base.setScheme(QStringLiteral("http"));
    m_base.setHost(url.host);
    m_base.setPort(url.port);
    m_sessionId.clear();
    m_outgoing.clear();
    m_sequence = 1;
    m_phase = Phase::Opening;
    qCDebug(lcRtmp) << "rtmpt: opening" << url.host << url.port;
    post(QStringLiteral("/open/1"), emptyBody());
}

void HttpTunnelTransport::write(const QByteArray &bytes)
{
    if (bytes.isEmpty() || m_phase == Phase::Ended || m_phase == Phase::Idle || m_phase == Phase::Closing)
        return;
    m_outgoing.append(bytes);
    if (m_phase == Phase::Open && !m_reply) {
        // Waiting to poll: what is to be sent goes now.
        m_pollTimer.stop();
        next();
    }
}

void HttpTunnelTransport::close()
{
    if (m_phase == Phase::Closing)
        return;
    m_closeRequested = true;
    if (m_phase == Phase::Ended || m_phase == Phase::Idle || m_phase == Phase::Opening) {
        stop(); // no session to close yet, or none any more
        return;
    }
    m_phase = Phase::Closing;
    m_pollTimer.stop();
    if (!m_reply)
        next();
    // Otherwise the answer under way is awaited first: one request at a time.
}

QString HttpTunnelTransport::numbered(const QString &command)
{
    return QStringLiteral("/%1/%2/%3").arg(command, m_sessionId).arg(++m_sequence);
}

void HttpTunnelTransport::post(const QString &path, const QByteArray &body)
{
    QUrl url = m_base;
    url.setPath(path);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, kContentType);
    request.setRawHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
    request.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("Keep-Alive"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    m_replyCommand = path.section(QLatin1Char('/'), 1, 1);
    QNetworkReply *reply = m_network.post(request, body);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
}

void HttpTunnelTransport::onFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    if (m_phase == Phase::Ended)
        return;
    const QString command = m_replyCommand;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();

    if (command == QLatin1String("close")) {
        // The tunnel is ended either way; nothing is reported for a close we asked for.
        stop();
        return;
    }
    if (reply->error() != QNetworkReply::NoError || status != kHttpOk) {
        if (m_phase != Phase::Opening && status == kHttpNotFound) {
            // The server no longer knows the session: it ended the connection.
            endByPeer();
            return;
        }
        const QString what = status > 0 ? QStringLiteral("HTTP %1").arg(status) : reply->errorString();
        fail(QStringLiteral("rtmpt: %1 of %2 failed: %3").arg(command, m_base.authority(), what));
        return;
    }
    if (command == QLatin1String("open"))
        onOpenAnswered(body);
    else
        onExchangeAnswered(body);
}

QString HttpTunnelTransport::sessionIdOf(const QByteArray &openAnswer)
{
    const QByteArray id = openAnswer.trimmed();
    bool printable = !id.isEmpty() && id.size() <= kMaxSessionIdBytes;
    for (char c : id)
        printable = printable && c > ' ' && c < 0x7f && c != '/' && c != '?' && c != '#';
    return printable ? QString::fromLatin1(id) : QString();
}

int HttpTunnelTransport::pollDelayMsOf(const QByteArray &answer)
{
    return (answer.isEmpty() ? 1 : qMax(1, int(quint8(answer.at(0))))) * kPollStepMs;
}

void HttpTunnelTransport::onOpenAnswered(const QByteArray &body)
{
    const QString id = sessionIdOf(body);
    if (id.isEmpty()) {
        fail(QStringLiteral("rtmpt: %1 gave no usable session id").arg(m_base.authority()));
        return;
    }
    m_sessionId = id;
    m_phase = Phase::Open;
    qCDebug(lcRtmp) << "rtmpt: session open";
    QPointer<HttpTunnelTransport> guard(this);
    Q_EMIT connected();
    if (!guard || m_phase != Phase::Open || m_reply)
        return;
    next();
}

void HttpTunnelTransport::onExchangeAnswered(const QByteArray &body)
{
    // The first byte asks for the polling interval; the rest is RTMP from the server.
    const QByteArray data = body.mid(1);
    if (!data.isEmpty()) {
        QPointer<HttpTunnelTransport> guard(this);
        Q_EMIT received(data);
        if (!guard || m_phase == Phase::Ended || m_reply)
            return;
    }
    if (m_phase == Phase::Closing || !m_outgoing.isEmpty() || !data.isEmpty()) {
        // While data flows the next poll goes at once.
        next();
        return;
    }
    m_pollTimer.start(pollDelayMsOf(body));
}

void HttpTunnelTransport::next()
{
    if (m_reply || (m_phase != Phase::Open && m_phase != Phase::Closing))
        return;
    if (!m_outgoing.isEmpty()) {
        const QByteArray bytes = std::exchange(m_outgoing, {});
        post(numbered(QStringLiteral("send")), bytes);
        return;
    }
    if (m_phase == Phase::Closing) {
        sendClose();
        return;
    }
    post(numbered(QStringLiteral("idle")), emptyBody());
}

void HttpTunnelTransport::sendClose()
{
    post(numbered(QStringLiteral("close")), emptyBody());
}

void HttpTunnelTransport::fail(const QString &reason)
{
    const bool wasClosing = m_phase == Phase::Closing;
    stop();
    if (wasClosing)
        return; // a close we asked for reports nothing
    qCWarning(lcRtmp).noquote() << reason;
    Q_EMIT failed(reason);
}

void HttpTunnelTransport::endByPeer()
{
    const bool wasClosing = m_phase == Phase::Closing;
    stop();
    if (wasClosing)
        return;
    qCInfo(lcRtmp) << "rtmpt: the server ended the session";
    Q_EMIT closed();
}

void HttpTunnelTransport::stop()
{
    m_phase = Phase::Ended;
    m_pollTimer.stop();
    m_outgoing.clear();
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_closeRequested && !m_finished) {
        m_finished = true;
        Q_EMIT finished();
    }
}

} // namespace ozo::rtmp
