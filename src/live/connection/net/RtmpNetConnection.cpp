#include "live/connection/net/RtmpNetConnection.h"

#include "live/LiveLogging.h"
#include "live/connection/net/RtmpRemoteSharedObject.h"
#include "protocol/rtmp/RtmpUrl.h"

#include <QPointer>
#include <QTimer>

#include <exception>

using ozo::rtmp::RtmpClient;
using ozo::rtmp::RtmpCommand;

namespace {

// Reports are raised inside socket signals: nothing a listener throws may leave them.
template <typename Report> void guarded(const char *what, Report &&report)
{
    try {
        report();
    } catch (const std::exception &e) {
        qCWarning(lcNetConnection) << what << "handler failed:" << e.what();
    } catch (...) {
        qCWarning(lcNetConnection) << what << "handler failed";
    }
}

} // namespace

RtmpNetConnection::RtmpNetConnection(QObject *parent) : INetConnection(parent)
{
    connect(&m_client, &RtmpClient::connectFinished, this, &RtmpNetConnection::onConnectFinished);
    connect(&m_client, &RtmpClient::closed, this, &RtmpNetConnection::onClosed);
    connect(&m_client, &RtmpClient::securityFailed, this,
            [this](const QString &reason) { guarded("fault", [&] { Q_EMIT faultReport(reason); }); });
}

RtmpNetConnection::~RtmpNetConnection()
{
    m_client.disconnect(this);
    m_client.disconnectFromServer();
}

void RtmpNetConnection::connectTo(const QString &uri, const QVariantList &arguments)
{
    if (m_client.state() != RtmpClient::State::Idle && m_client.state() != RtmpClient::State::Closed) {
        qCWarning(lcNetConnection) << "connect while a connection is under way; ignored";
        return;
    }
    m_uri = uri;
    m_up = false;
    if (!m_client.connectToServer(uri, arguments))
        reportFailed(QStringLiteral("not a usable media-server address"));
}

void RtmpNetConnection::reportFailed(const QString &reason)
{
    // Reported from the event loop, as every other connect answer is, so the caller's connectTo()
    // returns before its failure is handled.
    const QVariantMap info{{QStringLiteral("level"), QStringLiteral("error")},
                           {QStringLiteral("code"), RtmpClient::kConnectFailed},
                           {QStringLiteral("description"), reason}};
    QTimer::singleShot(0, this,
                       [this, info] { guarded("status", [&] { Q_EMIT statusReport(Status::Failed, info); }); });
}

void RtmpNetConnection::close()
{
    const bool wasUp = m_up;
    m_up = false;
    m_client.disconnectFromServer();
    if (!wasUp)
        return;
    reportClosed();
}

void RtmpNetConnection::reportClosed()
{
    const QVariantMap info{{QStringLiteral("level"), QStringLiteral("status")},
                           {QStringLiteral("code"), kConnectClosed}};
    guarded("status", [&] { Q_EMIT statusReport(Status::Closed, info); });
    guarded("closed", [&] { Q_EMIT closedStatus(); });
}

void RtmpNetConnection::onConnectFinished(RtmpClient::ConnectResult result, const QString &code,
                                          const QVariantMap &info)
{
    switch (result) {
    case RtmpClient::ConnectResult::Success:
        m_up = true;
        qCInfo(lcNetConnection) << "connected:" << code;
        guarded("status", [&] { Q_EMIT statusReport(Status::Success, info); });
        if (m_up)
            guarded("connected", [&] { Q_EMIT connectedStatus(); });
        return;
    case RtmpClient::ConnectResult::Rejected:
        qCInfo(lcNetConnection) << "refused:" << code;
        guarded("status", [&] { Q_EMIT statusReport(Status::Rejected, info); });
        return;
    case RtmpClient::ConnectResult::Failed:
        qCInfo(lcNetConnection) << "failed:" << code << info.value(QStringLiteral("description")).toString();
        guarded("status", [&] { Q_EMIT statusReport(Status::Failed, info); });
        return;
    }
}

void RtmpNetConnection::onClosed()
{
    if (!m_up)
        return;
    m_up = false;
    qCInfo(lcNetConnection) << "the link dropped";
    reportClosed();
}

void RtmpNetConnection::setServerCallHandler(const QString &method, ServerCallHandler handler)
{
    if (!handler) {
        m_client.unregisterHandler(method);
        return;
    }
    m_client.registerHandler(method, std::move(handler));
}

void RtmpNetConnection::call(const QString &method, const QVariantList &args, ResultHandler onResult,
                             FaultHandler onFault)
{
    RtmpClient::ReplyHandler result;
    RtmpClient::ReplyHandler error;
    if (onResult || onFault) {
        result = [onResult](const RtmpCommand &reply) {
            if (onResult)
                onResult(reply.arguments.value(0));
        };
        error = [onFault](const RtmpCommand &reply) {
            if (onFault)
                onFault(reply.arguments.value(0));
        };
    }
    const bool wantsAnswer = onResult || onFault;
    if (m_client.call(method, args, std::move(result), std::move(error)) >= 0 || !wantsAnswer)
        return;
    // Nothing to call on: the caller still gets its one answer, a fault, from the event loop.
    const QVariantMap info{{QStringLiteral("level"), QStringLiteral("error")},
                           {QStringLiteral("code"), RtmpClient::kCallFailed},
                           {QStringLiteral("description"), QStringLiteral("not connected")}};
    QTimer::singleShot(0, this, [onFault, info] {
        if (onFault)
            onFault(info);
    });
}

IRemoteSharedObject *RtmpNetConnection::createSharedObject(const QString &name, bool persistent)
{
    return new RtmpRemoteSharedObject(&m_client, name, persistent);
}
