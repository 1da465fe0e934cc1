/*
 * Sends remoting calls over HTTP and ends each one with its answer, a transport failure or a
 * time-out. call() encodes the envelope, posts it, starts a timer and files the request in m_calls
 * under a number; the reply's signals and the timer know only that number. Whichever event comes
 * first removes the entry through take(), and later ones find nothing and return. Calls that
 * cannot be sent skip the table and fail through failLater(). Everything relies on the event loop
 * of the channel's thread.
 */
#include "protocol/remoting/RemotingChannel.h"

#include "protocol/amf/Amf0.h"
#include "protocol/remoting/AmfPacket.h"
#include "protocol/remoting/CallAnswer.h"
#include "protocol/remoting/RemotingAliases.h"
#include "protocol/remoting/RemotingLogging.h"
#include "protocol/remoting/RemotingService.h"
#include "protocol/remoting/RequestEnvelope.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

namespace ozo::remoting {

namespace {

/// More than any answer of the gateway's services; a larger one is refused while it arrives.
constexpr qint64 MaxAnswerBytes = 64 * 1024 * 1024;

const QString TransportFailure = QStringLiteral("client.transport");

/// The call's message body: its arguments, a strict array holding the one request envelope in AMF3.
QByteArray requestBody(const RequestEnvelope &envelope, bool *ok)
{
    amf::Amf0Writer writer;
    writer.writeAmf3(QVariant::fromValue(envelope));
    *ok = !writer.hasError();
    // 0x0A is the AMF0 strict-array marker and the next four bytes are the big-endian element
    // count, 1. The explicit length 5 is needed because the literal contains zero bytes, where a
    // constructor without a length would stop.
    return QByteArray("\x0A\x00\x00\x00\x01", 5) + writer.take();
}

} // namespace

RemotingChannel::RemotingChannel(QObject *parent) : QObject(parent)
{
    registerRemotingAliases();
}

RemotingChannel::~RemotingChannel()
{
    // Calls still out end with the channel: nobody is left to hear their answers.
    const QList<int> ids = m_calls.keys();
    // Walks a copy of the keys because take() changes m_calls. Neither finish method is called
    // here, so no handler runs during destruction.
    for (int id : ids) {
        Outstanding o = take(id);
        if (o.reply) {
            QObject::disconnect(o.reply, nullptr, this, nullptr);
            o.reply->abort();
            o.reply->deleteLater();
        }
    }
}

void RemotingChannel::setEndpoint(const QUrl &endpoint)
{
    if (endpoint == m_endpoint)
        return;
    m_endpoint = endpoint;
    if (m_network)
        m_network->clearConnectionCache();
    // Both managers can exist at once: the channel's own one stays if another is installed after
    // it was created.
    if (m_ownNetwork)
        m_ownNetwork->clearConnectionCache();
}

void RemotingChannel::setTimeoutMs(int timeoutMs)
{
    m_timeoutMs = timeoutMs;
}

void RemotingChannel::setNetworkAccessManager(QNetworkAccessManager *network)
{
    m_network = network;
}

void RemotingChannel::setTimerHooks(TimerHooks hooks)
{
    m_timers = std::move(hooks);
}

void RemotingChannel::registerService(const QString &name, RemotingService *service)
{
    if (!service)
        return;
    // The table keeps a bare pointer and the channel does not delete it, so the service must live
    // as long as it can be looked up here.
    m_services.insert(name, service);
    service->attach(this, name);
}

QNetworkAccessManager *RemotingChannel::network()
{
    // m_network is a QPointer, so once an installed manager is destroyed, calls fall back to the
    // channel's own.
    if (m_network)
        return m_network;
    if (!m_ownNetwork)
        m_ownNetwork = new QNetworkAccessManager(this);
    return m_ownNetwork;
}

int RemotingChannel::startTimer(int delayMs, std::function<void()> callback)
{
    if (m_timers.start)
        return m_timers.start(delayMs, std::move(callback));
    // Counting starts at 1, which leaves 0 free to mean "no timer" in Outstanding.
    const int id = ++m_nextTimerId;
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id, callback = std::move(callback)] {
        // The id is taken out before the callback runs, so a stopTimer() from inside it finds
        // nothing and cannot delete the timer in the middle of its own signal. deleteLater() is
        // used for the same reason; it also keeps the callback, which the connection owns, alive
        // while it runs.
        if (QObject *t = m_ownTimers.take(id))
            t->deleteLater();
        callback();
    });
    m_ownTimers.insert(id, timer);
    timer->start(delayMs);
    return id;
}

void RemotingChannel::stopTimer(int timerId)
{
    // With a start hook the ids belong to that hook, so m_ownTimers is not consulted. If no stop
    // hook is set, the timer still fires, and onTimeout() ignores it because the call has left the
    // table.
    if (m_timers.start) {
        if (m_timers.stop)
            m_timers.stop(timerId);
        return;
    }
    if (QObject *timer = m_ownTimers.take(timerId))
        delete timer;
}

void RemotingChannel::failLater(const QSharedPointer<PendingCall> &call, const QString &message)
{
    qCWarning(lcRemoting).noquote().nospace()
        << call->service() << "." << call->operation() << " not sent: " << message;
    // The zero delay puts the failure on a later turn, when the caller has had the chance to
    // attach handlers to the returned call. The callback shares ownership, so the call survives
    // until then even if the caller drops it.
    startTimer(0, [call, message] { call->finishWithError(ErrorRecord{message, TransportFailure, QString()}); });
}

QSharedPointer<PendingCall> RemotingChannel::call(const QString &service, const QString &operation,
                                                  const QVariantList &parameters)
{
    auto pending = QSharedPointer<PendingCall>::create(service, operation);
    if (!m_endpoint.isValid() || m_endpoint.isRelative()) {
        failLater(pending, QStringLiteral("No gateway address"));
        return pending;
    }
    bool encoded = false;
    const int id = ++m_nextCallId;
    Outstanding o;
    o.call = pending;
    // The first call gets number 1 and the URI "/1"; RemotingGateway answers it to "/1/onResult"
    // or "/1/onStatus". A number used by a call that then fails to encode is not given out again.
    o.responseUri = QLatin1Char('/') + QString::number(id);
    const QByteArray body = requestBody(RequestEnvelope{{}, service, operation, parameters}, &encoded);
    AmfPacket packet;
    packet.messages.append(AmfPacket::Message{QString(), o.responseUri, body});
    const QByteArray bytes = packet.encode();
    // Two separate failures meet here: a parameter the AMF writer rejects, and a packet that
    // encodes to nothing. Both are caught before anything is posted.
    if (!encoded || bytes.isEmpty()) {
        failLater(pending, QStringLiteral("Parameters could not be encoded"));
        return pending;
    }

    QNetworkRequest request(m_endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QString(AmfContentType));
    QNetworkReply *reply = network()->post(request, bytes);
    o.reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, id] { onFinished(id); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, id](qint64 received, qint64) {
        // An answer of exactly 67,108,864 bytes still passes; one byte more ends the call and
        // aborts the download.
        if (received > MaxAnswerBytes)
            failTransport(id, QStringLiteral("Answer too large"));
    });
    // An installed scheduler may hold the callback longer than the channel lives, so it gets a
    // guarded pointer instead of a plain this.
    QPointer<RemotingChannel> self(this);
    o.timerId = startTimer(m_timeoutMs, [self, id] {
        if (self)
            self->onTimeout(id);
    });
    // The reply and timer callbacks look the call up by number, so the entry must be in place
    // before control returns to the event loop.
    m_calls.insert(id, o);
    qCDebug(lcRemoting).noquote().nospace() << "call " << service << "." << operation << " as " << o.responseUri;
    return pending;
}

// Removes the call from the table and cancels its time-out. The caller becomes the only one able
// to end the call, because the other events check m_calls first.
RemotingChannel::Outstanding RemotingChannel::take(int callId)
{
    Outstanding o = m_calls.take(callId);
    if (o.timerId)
        stopTimer(o.timerId);
    return o;
}

void RemotingChannel::onFinished(int callId)
{
    if (!m_calls.contains(callId))
        return;
    Outstanding o = take(callId);
    QNetworkReply *reply = o.reply;
    if (!reply)
        return;
    // Deferred because this runs inside the reply's own finished signal, and the reply is still
    // read below.
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() != QNetworkReply::NoError || !status.isValid() || status.toInt() < 200 || status.toInt() > 299) {
        // A 404 gives "HTTP 404"; a refused connection has no status, so the reply's own error
        // text is used.
        const QString message = status.isValid() ? QStringLiteral("HTTP %1").arg(status.toInt()) : reply->errorString();
        qCWarning(lcRemoting).noquote().nospace()
            << o.call->service() << "." << o.call->operation() << " failed: " << message;
        o.call->finishWithError(ErrorRecord{message, TransportFailure, QString()});
        return;
    }
    // A 2xx status does not yet mean success: the body may hold a result, the gateway's own error
    // record, which is passed on unchanged, or something unreadable, which counts as a transport
    // failure.
    const CallAnswer answer = CallAnswer::read(reply->readAll(), o.responseUri);
    switch (answer.kind) {
    case CallAnswer::Result:
        o.call->finishWithResult(answer.result);
        return;
    case CallAnswer::Error:
        qCInfo(lcRemoting).noquote().nospace() << o.call->service() << "." << o.call->operation()
                                               << " answered with an error: " << answer.error.exceptionType;
        o.call->finishWithError(answer.error);
        return;
    case CallAnswer::Malformed:
        qCWarning(lcRemoting).noquote().nospace()
            << o.call->service() << "." << o.call->operation() << " failed: " << answer.problem;
        o.call->finishWithError(ErrorRecord{answer.problem, TransportFailure, QString()});
        return;
    }
}

void RemotingChannel::failTransport(int callId, const QString &message)
{
    if (!m_calls.contains(callId))
        return;
    Outstanding o = take(callId);
    if (o.reply) {
        // abort() can emit finished() at once, so the connections are cut first to keep it from
        // re-entering onFinished().
        QObject::disconnect(o.reply, nullptr, this, nullptr);
        o.reply->abort();
        o.reply->deleteLater();
    }
    qCWarning(lcRemoting).noquote().nospace()
        << o.call->service() << "." << o.call->operation() << " failed: " << message;
    // Handlers run last, when the entry, timer and request are already dealt with, so a handler
    // may start a new call.
    o.call->finishWithError(ErrorRecord{message, TransportFailure, QString()});
}

void RemotingChannel::onTimeout(int callId)
{
    if (!m_calls.contains(callId))
        return;
    // The timer has fired; it must not be stopped again.
    m_calls[callId].timerId = 0;
    Outstanding o = take(callId);
    if (o.reply) {
        QObject::disconnect(o.reply, nullptr, this, nullptr);
        o.reply->abort();
        o.reply->deleteLater();
    }
    qCInfo(lcRemoting).noquote().nospace() << o.call->service() << "." << o.call->operation() << " timed out";
    // A type of its own lets error handlers tell a time-out from "client.transport".
    o.call->finishWithError(
        ErrorRecord{QStringLiteral("Operation timeout"), QStringLiteral("client.timeout"), QString()});
}

} // namespace ozo::remoting
