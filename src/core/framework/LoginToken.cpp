#include "core/framework/LoginToken.h"

#include "core/framework/HttpService.h"
#include "core/util/HookSlot.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

namespace {

struct Held
{
    QString token;
    QUrl webHost;
    QNetworkCookie cookie;
};

Held &held()
{
    static HookSlot<Held> h;
    return h.value();
}

bool isPlainWord(const QString &token)
{
    if (token.isEmpty() || token.size() > LoginToken::MAX_LENGTH)
        return false;
    for (const QChar c : token) {
        const bool ok = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                        (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool LoginToken::set(const QString &token, const QUrl &webHost)
{
    const bool web = webHost.scheme() == QLatin1String("https") || webHost.scheme() == QLatin1String("http");
    if (!isPlainWord(token) || !webHost.isValid() || !web || webHost.host().isEmpty())
        return false;
    const bool secure = webHost.scheme() == QLatin1String("https");
    // A host-only cookie, on every path of that host: the gateway and the repository both live there.
    QNetworkCookie cookie(COOKIE_NAME, token.toLatin1());
    cookie.setPath(QStringLiteral("/"));
    cookie.setHttpOnly(true);
    cookie.setSecure(secure);
    QUrl origin;
    origin.setScheme(webHost.scheme());
    origin.setHost(webHost.host());
    origin.setPort(webHost.port());
    origin.setPath(QStringLiteral("/"));
    clear();
    if (!HttpService::network()->cookieJar()->setCookiesFromUrl({cookie}, origin))
        return false;
    // The jar keeps what it was given with the host filled in: remove that one later.
    const auto stored = HttpService::network()->cookieJar()->cookiesForUrl(origin);
    QNetworkCookie kept = cookie;
    for (const QNetworkCookie &c : stored) {
        if (c.name() == COOKIE_NAME)
            kept = c;
    }
    held() = Held{token, origin, kept};
    return true;
}

QString LoginToken::token()
{
    return held().token;
}

QUrl LoginToken::webHost()
{
    return held().webHost;
}

void LoginToken::clear()
{
    if (!held().token.isEmpty())
        HttpService::network()->cookieJar()->deleteCookie(held().cookie);
    held() = Held{QString(), QUrl(), QNetworkCookie()};
}
