#pragma once

#include "live/connection/net/INetConnection.h"
#include "protocol/rtmp/RtmpClient.h"

/// INetConnection over the RTMP client, for rtmp, rtmps (TLS) and rtmpt (HTTP tunnelling): the
/// connect answer and a dropped link become status reports, TLS failures faults as well.
class RtmpNetConnection : public INetConnection
{
    Q_OBJECT
public:
    static inline const QString kConnectClosed = QStringLiteral("NetConnection.Connect.Closed");

    explicit RtmpNetConnection(QObject *parent = nullptr);
    ~RtmpNetConnection() override;

    void connectTo(const QString &uri, const QVariantList &arguments) override;
    void close() override;
    void setServerCallHandler(const QString &method, ServerCallHandler handler) override;
    QString uri() const override { return m_uri; }

    void call(const QString &method, const QVariantList &args, ResultHandler onResult = {},
              FaultHandler onFault = {}) override;
    IRemoteSharedObject *createSharedObject(const QString &name, bool persistent) override;
    bool isConnected() const override { return m_up; }

    /// The client underneath, for the live streams.
    ozo::rtmp::RtmpClient *client() { return &m_client; }

private:
    void onConnectFinished(ozo::rtmp::RtmpClient::ConnectResult result, const QString &code, const QVariantMap &info);
    void onClosed();
    void reportFailed(const QString &reason);
    void reportClosed();

    ozo::rtmp::RtmpClient m_client;
    QString m_uri;
    bool m_up = false;
};
