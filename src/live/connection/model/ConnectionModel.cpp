#include "live/connection/model/ConnectionModel.h"

#include "core/assets/IAssetsFactory.h"
#include "core/framework/Event.h"
#include "core/model/GlobalModel.h"
#include "live/connection/assets/IConnectionAssets.h"
#include "live/connection/events/MediaConnectionEvent.h"
#include "live/connection/lang/IConnectionLanguage.h"
#include "live/connection/model/ConnectionProtocol.h"
#include "live/connection/model/MediaConnectionDelegate.h"

#include <QLocale>

#include <cmath>

ConnectionModel::ConnectionModel() : BaseModule(nullptr), m_mediaProtocol(ConnectionProtocol::RTMP)
{
    GlobalModel::getInstance(); // the delegate and the responder refer to it, so it is made first
    adopt(this);
    m_lang = ILanguage::create<IConnectionLanguage, EnglishConnection, PersianConnection>(GlobalModel::language());
    setLang(m_lang.get());
    if (IConnectionAssets *assets = mAssets())
        setAssets(assets);
    m_delegate = std::make_unique<MediaConnectionDelegate>();
}

ConnectionModel::~ConnectionModel() = default;

IConnectionAssets *ConnectionModel::mAssets() const
{
    IAssetsFactory *factory = GlobalModel::assetsFactory();
    return factory ? factory->connectionAssets() : nullptr;
}

void ConnectionModel::setConnectionStatus(int status)
{
    m_connectionStatus = status;
    Q_EMIT connectionStatusChanged();
    Event change(QStringLiteral("change"));
    dispatchEvent(change);
}

void ConnectionModel::setNetConnected(bool connected)
{
    m_netConnected = connected;
    Q_EMIT netConnectedChanged();
    MediaConnectionEvent event(connected ? MediaConnectionEvent::CONNECTED : MediaConnectionEvent::DISCONNECTED);
    dispatchEvent(event);
}

void ConnectionModel::setRetry(bool retry)
{
    if (m_retry == retry)
        return;
    m_retry = retry;
    Q_EMIT retryChanged();
}

void ConnectionModel::setAttemptNo(int n)
{
    if (m_attemptNo == n)
        return;
    m_attemptNo = n;
    Q_EMIT attemptNoChanged();
}

void ConnectionModel::setMediaProtocol(const QString &protocol)
{
    if (m_mediaProtocol == protocol)
        return;
    m_mediaProtocol = protocol;
    Q_EMIT mediaProtocolChanged();
}

void ConnectionModel::setMediaServer(const QString &host)
{
    if (m_mediaServer == host)
        return;
    m_mediaServer = host;
    Q_EMIT mediaServerChanged();
}

void ConnectionModel::setBwInfo(const QString &info)
{
    if (m_bwInfo == info)
        return;
    m_bwInfo = info;
    Q_EMIT bwInfoChanged();
}

/// At most two fraction digits, "/" as the decimal separator, no grouping, Latin digits.
static QString rateNumber(double value)
{
    QString text = QLocale::c().toString(value, 'f', 2);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text.replace(QLatin1Char('.'), QLatin1Char('/'));
}

QString ConnectionModel::rateText(double kbitDown) const
{
    const double bits = std::floor(kbitDown * 1024);
    if (bits < 1024)
        return m_lang->BPS() + rateNumber(bits);
    if (bits < 1048576)
        return m_lang->KBPS() + rateNumber(bits / 1024);
    return m_lang->MBPS() + rateNumber(bits / 1048576);
}

void ConnectionModel::updateBandwidth(double kbitDown, double latencyMs)
{
    const QString latency = QLocale::c().toString(std::round(latencyMs), 'f', 0);
    const QString info = rateText(kbitDown) + QStringLiteral(" : ") + m_lang->DOWN_BW() + QStringLiteral(" \n") +
                         m_lang->MILLISEC() + latency + QStringLiteral(" : ") + m_lang->LATENCY() +
                         QStringLiteral(" \n") + m_mediaProtocol + QStringLiteral(" : ") + m_lang->PROTOCOL() +
                         QStringLiteral("\n") + m_mediaServer + QStringLiteral("\n");
    setBwInfo(info);
}
