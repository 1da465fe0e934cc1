#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>

class INetConnection;

/// The client of one connection object: turns its status reports into connection-status commands
/// and answers the methods the media server calls on the client.
class MediaConnectionResponder : public QObject
{
    Q_OBJECT
public:
    explicit MediaConnectionResponder(INetConnection *connection);

    void onBWCheck();
    void onBWDone(const QVariant &info);
    void syncTime(double elapsedMs, int timeStatus, double attendanceMs = -1);
    void disconnectionNotice(int code);

private:
    void result(int status, const QVariantMap &info);
    void fault(const QString &description);

    QPointer<INetConnection> m_connection;
};
