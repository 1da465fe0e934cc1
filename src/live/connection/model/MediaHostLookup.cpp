#include "live/connection/model/MediaHostLookup.h"

#include "core/util/HookSlot.h"
#include "live/LiveLogging.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrl>

static QNetworkAccessManager *lookupNetwork()
{
    // The lookup goes directly, never through a proxy.
    static QNetworkAccessManager *manager = [] {
        auto *m = new QNetworkAccessManager;
        m->setProxy(QNetworkProxy::NoProxy);
        return m;
    }();
    return manager;
}

QString MediaHostLookup::lookupUrl(const QString &webHost, const QString &sessionName)
{
    return QStringLiteral("https://") + webHost + QStringLiteral("/getms/get?") +
           QString::fromLatin1(QUrl::toPercentEncoding(sessionName));
}

QString MediaHostLookup::validHost(const QString &answer)
{
    const QString host = answer.trimmed();
    static const QRegularExpression name(QStringLiteral(
        "^(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*"
        "(?::([0-9]{1,5}))?$"));
    static const QRegularExpression bracketed(QStringLiteral("^\\[([0-9A-Fa-f:.]+)\\](?::([0-9]{1,5}))?$"));
    QString port;
    if (const auto m = name.match(host); m.hasMatch()) {
        port = m.captured(1);
    } else if (const auto b = bracketed.match(host);
               b.hasMatch() && QHostAddress(b.captured(1)).protocol() == QAbstractSocket::IPv6Protocol) {
        port = b.captured(2);
    } else {
        return QString();
    }
    if (!port.isEmpty()) {
        const int p = port.toInt();
        if (p < 1 || p > 65535)
            return QString();
    }
    return host;
}

static MediaHostLookup::Resolver &resolver()
{
    static HookSlot<MediaHostLookup::Resolver> r;
    return r.value();
}

void MediaHostLookup::setResolver(Resolver r)
{
    resolver() = std::move(r);
}

static int &timeoutOverride()
{
    static HookSlot<int> ms(0);
    return ms.value();
}

void MediaHostLookup::setTimeoutOverride(int timeoutMs)
{
    timeoutOverride() = timeoutMs;
}

void MediaHostLookup::lookup(const QString &webHost, const QString &sessionName,
                             std::function<void(const QString &host)> done)
{
    if (resolver()) {
        resolver()(webHost, sessionName, std::move(done));
        return;
    }
    QNetworkRequest request(QUrl(lookupUrl(webHost, sessionName)));
    // A web server that takes the request and never answers must not hold the connection step.
    request.setTransferTimeout(timeoutOverride() > 0 ? timeoutOverride() : kTimeoutMs);
    QNetworkReply *reply = lookupNetwork()->get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, webHost, done = std::move(done)] {
        reply->deleteLater();
        QString host;
        if (reply->error() == QNetworkReply::NoError)
            host = validHost(QString::fromUtf8(reply->readAll()));
        else
            qCInfo(lcLookup).noquote() << "media-host lookup failed:" << reply->errorString();
        done(host.isEmpty() ? webHost : host);
    });
}
