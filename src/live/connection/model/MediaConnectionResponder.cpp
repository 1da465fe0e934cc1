#include "live/connection/model/MediaConnectionResponder.h"

#include "core/model/GlobalModel.h"
#include "live/LiveLogging.h"
#include "live/connection/events/ConnectionStatusEvent.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionStatus.h"
#include "live/connection/model/MediaConnectionDelegate.h"
#include "live/connection/net/INetConnection.h"

MediaConnectionResponder::MediaConnectionResponder(INetConnection *connection) : m_connection(connection)
{
    QObject::connect(connection, &INetConnection::statusReport, this,
                     [this](INetConnection::Status status, const QVariantMap &info) {
                         switch (status) {
                         case INetConnection::Status::Success:
                             result(ConnectionStatusEvent::CONNECT_SUCCESS, info);
                             break;
                         case INetConnection::Status::Failed:
                             result(ConnectionStatusEvent::CONNECT_FAILED, info);
                             break;
                         case INetConnection::Status::Closed:
                             result(ConnectionStatusEvent::CONNECT_CLOSED, info);
                             break;
                         case INetConnection::Status::Rejected:
                             result(ConnectionStatusEvent::CONNECT_REJECTED, info);
                             break;
                         case INetConnection::Status::Other:
                             break;
                         }
                     });
    QObject::connect(connection, &INetConnection::faultReport, this, &MediaConnectionResponder::fault);

    connection->setServerCallHandler(QStringLiteral("onBWCheck"), [this](const QVariantList &) {
        onBWCheck();
        return QVariant();
    });
    connection->setServerCallHandler(QStringLiteral("onBWDone"), [this](const QVariantList &args) {
        onBWDone(args.value(0));
        return QVariant();
    });
    connection->setServerCallHandler(QStringLiteral("syncTime"), [this](const QVariantList &args) {
        syncTime(args.value(0).toDouble(), args.value(1).toInt(), args.size() > 2 ? args.at(2).toDouble() : -1);
        return QVariant();
    });
    connection->setServerCallHandler(QStringLiteral("disconnectionNotice"), [this](const QVariantList &args) {
        disconnectionNotice(args.value(0).toInt());
        return QVariant();
    });
}

void MediaConnectionResponder::result(int status, const QVariantMap &info)
{
    ConnectionStatusEvent event(status, info);
    event.dispatch();
}

void MediaConnectionResponder::fault(const QString &description)
{
    qCWarning(lcConnection).noquote() << "connection error:" << description;
    ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::UNABLE_TO_CONNECT);
}

void MediaConnectionResponder::onBWCheck() {}

void MediaConnectionResponder::onBWDone(const QVariant &info)
{
    const QVariantMap m = info.toMap();
    ConnectionModel::getInstance()->updateBandwidth(m.value(QStringLiteral("kbitDown")).toDouble(),
                                                    m.value(QStringLiteral("latency")).toDouble());
}

void MediaConnectionResponder::syncTime(double elapsedMs, int timeStatus, double attendanceMs)
{
    GlobalModel::getInstance()->updateTimeInfo(elapsedMs, timeStatus, attendanceMs);
}

void MediaConnectionResponder::disconnectionNotice(int code)
{
    ConnectionModel *model = ConnectionModel::getInstance();
    model->setRetry(false);
    model->setNetConnected(false);
    if (m_connection)
        m_connection->close();
    model->setConnectionStatus(code);
}
