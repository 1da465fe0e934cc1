#include "shell/login/LoginProbe.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

bool isHostName(const QString &name)
{
    // Labels of letters, digits and hyphens, not starting or ending with a hyphen. "\z", not "$",
    // which would also match before a final line feed.
    static const QRegularExpression re(QStringLiteral("^(?=.{1,253}\\z)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)("
                                                      "\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\z"));
    return re.match(name).hasMatch();
}

bool isPort(const QString &text)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}

/// host, [v6], host:port or [v6]:port.
bool isHostAndPort(const QString &text)
{
    QString host = text;
    QString port;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return false;
            port = rest.mid(1);
            if (!isPort(port))
                return false;
        }
        // Hex digits, colons and dots only (the address reader would skip white space); a zone,
        // when there is one, is a plain name: "[::%]" names none.
        static const QRegularExpression digits(QStringLiteral("^[0-9A-Fa-f:.]+\\z"));
        static const QRegularExpression zone(QStringLiteral("^[A-Za-z0-9._~-]+\\z"));
        const qsizetype percent = host.indexOf(QLatin1Char('%'));
        if (!digits.match(percent < 0 ? host : host.left(percent)).hasMatch())
            return false;
        if (percent >= 0 && !zone.match(host.mid(percent + 1)).hasMatch())
            return false;
        QHostAddress address;
        return address.setAddress(host) && address.protocol() == QAbstractSocket::IPv6Protocol;
    }
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        host = text.left(colon);
        if (!isPort(text.mid(colon + 1)))
            return false;
    }
    return isHostName(host);
}

bool isPathSegment(const QString &segment)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._~-]+\\z"));
    return segment != QLatin1String(".") && segment != QLatin1String("..") && re.match(segment).hasMatch();
}

} // namespace

QString LoginProbeAnswer::loginAddress() const
{
    return protocol + QStringLiteral("//") + host + path + QStringLiteral("/login.jsp?dest=app");
}

QString LoginProbeAnswer::configurationAddress() const
{
    return protocol + QStringLiteral("//") + host + path + QStringLiteral("/assets/server.xml");
}

QString LoginProbeAnswer::origin() const
{
    return protocol + QStringLiteral("//") + host;
}

QString LoginProbe::probeAddress(const QString &typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    if (!text.contains(QStringLiteral("://")))
        text.prepend(QStringLiteral("http://"));
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    QUrl probe;
    probe.setScheme(scheme);
    probe.setHost(url.host());
    probe.setPort(url.port());
    probe.setPath(QStringLiteral("/"));
    return probe.toString();
}

std::optional<LoginProbeAnswer> LoginProbe::parse(const QString &answer)
{
    const QString text = answer.trimmed();
    // No control character inside: a NUL would end the text early for some readers of it, a line
    // feed would start another line.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return std::nullopt;
    }
    const QStringList parts = text.split(QLatin1Char('_'));
    if (parts.size() != 2)
        return std::nullopt;
    const QString scheme = parts.at(0);
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;

    const QString rest = parts.at(1);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    LoginProbeAnswer a;
    a.protocol = scheme + QLatin1Char(':');
    a.host = slash < 0 ? rest : rest.left(slash);
    if (!isHostAndPort(a.host))
        return std::nullopt;
    // In an address the zone's "%" is written "%25"; a bare one would make every address built
    // from the host invalid.
    if (a.host.startsWith(QLatin1Char('[')))
        a.host.replace(QLatin1Char('%'), QStringLiteral("%25"));
    if (slash < 0) {
        a.path = LoginProbe::DEFAULT_PATH;
    } else {
        const QString segment = rest.mid(slash + 1).section(QLatin1Char('/'), 0, 0);
        if (!segment.isEmpty() && !isPathSegment(segment))
            return std::nullopt;
        a.path = QLatin1Char('/') + segment;
    }
    return a;
}
