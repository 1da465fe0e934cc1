#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"

#include <memory>

class MediaConnectionDelegate;
class IConnectionLanguage;
class IConnectionAssets;

/// The media-server connection: the current connection object (through its delegate), the signed
/// start-up and connection status, the link flag, the fall-back state and the bandwidth summary.
class ConnectionModel : public BaseModule, public AreaSingleton<ConnectionModel>
{
    Q_OBJECT
    Q_PROPERTY(int connectionStatus READ connectionStatus WRITE setConnectionStatus NOTIFY connectionStatusChanged)
    Q_PROPERTY(bool netConnected READ netConnected WRITE setNetConnected NOTIFY netConnectedChanged)
    Q_PROPERTY(bool retry READ retry WRITE setRetry NOTIFY retryChanged)
    Q_PROPERTY(int attemptNo READ attemptNo WRITE setAttemptNo NOTIFY attemptNoChanged)
    Q_PROPERTY(QString mediaProtocol READ mediaProtocol WRITE setMediaProtocol NOTIFY mediaProtocolChanged)
    Q_PROPERTY(QString mediaServer READ mediaServer WRITE setMediaServer NOTIFY mediaServerChanged)
    Q_PROPERTY(QString bwInfo READ bwInfo WRITE setBwInfo NOTIFY bwInfoChanged)

public:
    /// The word that opens the connect arguments and tells the media server which kind of client
    /// connects.
    static inline const QString CLIENT_KIND = QStringLiteral("quilo-participant");

    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    MediaConnectionDelegate *delegate() const { return m_delegate.get(); }

    int connectionStatus() const { return m_connectionStatus; }
    /// Raises "change" on every assignment, also when the value is the same.
    void setConnectionStatus(int status);
    bool netConnected() const { return m_netConnected; }
    /// Raises "connected" or "disconnected" on every assignment, also when the value is the same.
    void setNetConnected(bool connected);
    bool retry() const { return m_retry; }
    void setRetry(bool retry);
    int attemptNo() const { return m_attemptNo; }
    void setAttemptNo(int n);
    QString mediaProtocol() const { return m_mediaProtocol; }
    void setMediaProtocol(const QString &protocol);
    QString mediaServer() const { return m_mediaServer; }
    void setMediaServer(const QString &host);
    QString bwInfo() const { return m_bwInfo; }
    void setBwInfo(const QString &info);

    /// Rebuilds the bandwidth summary from the server's report.
    void updateBandwidth(double kbitDown, double latencyMs);
    /// The rate text with its unit, as the summary writes it ("Mbps1/95").
    QString rateText(double kbitDown) const;

    IConnectionLanguage *mLang() const { return m_lang.get(); }
    IConnectionAssets *mAssets() const;

Q_SIGNALS:
    void connectionStatusChanged();
    void netConnectedChanged();
    void retryChanged();
    void attemptNoChanged();
    void mediaProtocolChanged();
    void mediaServerChanged();
    void bwInfoChanged();

private:
    friend class AreaSingleton<ConnectionModel>;
    ConnectionModel();
    ~ConnectionModel() override;

    std::unique_ptr<MediaConnectionDelegate> m_delegate;
    std::unique_ptr<IConnectionLanguage> m_lang;
    int m_connectionStatus = 0;
    bool m_netConnected = false;
    bool m_retry = true;
    int m_attemptNo = 1;
    QString m_mediaProtocol;
    QString m_mediaServer;
    QString m_bwInfo;
};
