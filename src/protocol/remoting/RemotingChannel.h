#pragma once

#include "protocol/remoting/PendingCall.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QUrl>
#include <QVariantList>

#include <functional>

class QNetworkReply;

namespace ozo::remoting {

class RemotingService;

/// The client's channel to the web server's remoting gateway: each call is one HTTP POST of an AMF
/// remoting packet (application/x-amf) whose one message targets "" with the request envelope, and
/// each call has its own time-out. A transport failure (no connection, an HTTP error, an answer that
/// does not decode) ends the call at once with exceptionType "client.transport".
class RemotingChannel : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 20000;

    /// Where the time-outs come from: start(delayMs, callback) gives a timer id, stop(id) cancels it.
    /// Unset, the channel uses QTimer; the program installs its scheduler here.
    struct TimerHooks
    {
        std::function<int(int delayMs, std::function<void()> callback)> start;
        std::function<void(int id)> stop;
    };

    explicit RemotingChannel(QObject *parent = nullptr);
    ~RemotingChannel() override;

    QUrl endpoint() const { return m_endpoint; }
    /// The gateway's address. A new address drops the connections kept open to the old one; calls
    /// already sent finish where they went.
    void setEndpoint(const QUrl &endpoint);

    int timeoutMs() const { return m_timeoutMs; }
    /// The time-out of every call made from now on.
    void setTimeoutMs(int timeoutMs);

    /// The network access to use (not owned), so that calls carry the session's cookies; by default
    /// the channel has its own.
    void setNetworkAccessManager(QNetworkAccessManager *network);
    void setTimerHooks(TimerHooks hooks);

    /// Registers a service under its name; the service then declares its operations.
    void registerService(const QString &name, RemotingService *service);
    RemotingService *service(const QString &name) const { return m_services.value(name); }

    /// Sends one call. The returned call ends later, never before the caller's current turn ends.
    QSharedPointer<PendingCall> call(const QString &service, const QString &operation, const QVariantList &parameters);

    /// Calls sent and not yet ended.
    int pendingCallCount() const { return int(m_calls.size()); }

private:
    struct Outstanding
    {
        QSharedPointer<PendingCall> call;
        QPointer<QNetworkReply> reply;
        int timerId = 0;
        QString responseUri;
    };

    QNetworkAccessManager *network();
    int startTimer(int delayMs, std::function<void()> callback);
    void stopTimer(int timerId);
    void failLater(const QSharedPointer<PendingCall> &call, const QString &message);
    void onFinished(int callId);
    void onTimeout(int callId);
    /// Ends an outstanding call with a transport failure, dropping its request.
    void failTransport(int callId, const QString &message);
    Outstanding take(int callId);

    QUrl m_endpoint;
    int m_timeoutMs = DefaultTimeoutMs;
    QPointer<QNetworkAccessManager> m_network;
    QNetworkAccessManager *m_ownNetwork = nullptr;
    TimerHooks m_timers;
    QHash<int, QObject *> m_ownTimers;
    int m_nextTimerId = 0;
    QHash<QString, RemotingService *> m_services;
    QHash<int, Outstanding> m_calls;
    int m_nextCallId = 0;
};

} // namespace ozo::remoting
