// The login probe's answer (one short line from the server) and the address the user types on the
// start screen. Nothing may crash; an answer that is taken must give login and configuration
// addresses on that host and path, with no other query or fragment, and a typed address that is
// taken must be an http or https address.
#include "shell/login/LoginProbe.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <cstdlib>

namespace {

void checkAddress(const LoginProbeAnswer &answer, const QString &text, const QString &file)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() + QLatin1Char(':') != answer.protocol || url.host().isEmpty() ||
        url.hasFragment() || url.userInfo().size() || url.path() != answer.path + file)
        std::abort();
    const QUrl origin(answer.origin(), QUrl::StrictMode);
    if (!origin.isValid() || origin.host() != url.host() || origin.port() != url.port() ||
        origin.scheme() != url.scheme())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<LoginProbeAnswer> answer = LoginProbe::parse(text)) {
        if (answer->protocol != QLatin1String("http:") && answer->protocol != QLatin1String("https:"))
            std::abort();
        if (answer->host.contains(QLatin1Char('\n')) || answer->path.contains(QLatin1Char('\n')) ||
            answer->host.contains(QChar(0)) || !answer->path.startsWith(QLatin1Char('/')))
            std::abort();
        checkAddress(*answer, answer->loginAddress(), QStringLiteral("/login.jsp"));
        checkAddress(*answer, answer->configurationAddress(), QStringLiteral("/assets/server.xml"));
        if (QUrl(answer->loginAddress()).query() != QLatin1String("dest=app"))
            std::abort();
    }
    const QString probe = LoginProbe::probeAddress(text);
    if (!probe.isEmpty()) {
        const QUrl url(probe);
        if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
            url.host().isEmpty())
            std::abort();
    }
    return 0;
}
