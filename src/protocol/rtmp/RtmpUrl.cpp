/*
 * Splits an address into the parts the connection needs and builds the connect command's strings
 * back from them. parse() fills a value only after scheme, host, port and app have passed their
 * checks, and appPath() and tcUrl() work from those fields.
 */
#include "protocol/rtmp/RtmpUrl.h"

#include <QUrl>

namespace ozo::rtmp {

quint16 RtmpUrl::defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("rtmp"))
        return 1935;
    if (scheme == QLatin1String("rtmps"))
        return 443;
    if (scheme == QLatin1String("rtmpt"))
        return 80;
    // Zero doubles as the mark of an unknown scheme, which parse() turns into a refusal.
    return 0;
}

QString RtmpUrl::appPath() const
{
    return instance.isEmpty() ? app : app + QLatin1Char('/') + instance;
}

QString RtmpUrl::tcUrl() const
{
    // Through QUrl, so that what the address had percent-encoded (a control character, a "%") is
    // encoded again and the tcUrl stays an address that reads back to this one.
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    if (explicitPort)
        url.setPort(port);
    url.setPath(QLatin1Char('/') + appPath());
    return url.toString();
}

std::optional<RtmpUrl> RtmpUrl::parse(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    RtmpUrl r;
    r.scheme = url.scheme().toLower();
    if (defaultPort(r.scheme) == 0)
        return std::nullopt;
    r.host = url.host();
    if (r.host.isEmpty())
        return std::nullopt;
    r.explicitPort = url.port() != -1;
    r.port = r.explicitPort ? quint16(url.port()) : defaultPort(r.scheme);
    // Reached only by an address that names port 0 itself.
    if (r.port == 0)
        return std::nullopt;
    QString path = url.path();
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    r.app = slash < 0 ? path : path.left(slash);
    // Only the first slash splits: "/live/a/b/" gives app "live" and instance "a/b".
    r.instance = slash < 0 ? QString() : path.mid(slash + 1);
    if (r.app.isEmpty())
        return std::nullopt;
    return r;
}

} // namespace ozo::rtmp
