// The launch parameters: the input is the client's command line, one word per line, with the
// address the client was loaded from first. Nothing may crash; every parameter must have a key
// without "=", the login token is taken only as a plain word for an http or https host, and its
// cookie goes to that host alone.
#include "core/framework/HttpService.h"
#include "core/framework/LaunchParameters.h"
#include "core/framework/LoginToken.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "shell/command/GetConfigurationResponder.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QUrl>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_launch_parameters";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList words = text.split(QLatin1Char('\n'));
    if (words.size() > 64)
        return 0;
    const QUrl base(words.takeFirst());
    const LaunchParameters launch = LaunchParameters::fromWords(words);
    if (launch.invocation.size() + launch.params.size() > words.size())
        std::abort();
    for (auto it = launch.params.cbegin(); it != launch.params.cend(); ++it) {
        if (it.key().isEmpty() || it.key().contains(QLatin1Char('=')))
            std::abort();
    }
    for (const QString &word : launch.invocation) {
        if (word.indexOf(QLatin1Char('=')) > 0)
            std::abort();
    }

    const std::unique_ptr<User> user(GetConfigurationResponder::userFromLaunch(launch.params));
    const std::unique_ptr<ClassSession> session(GetConfigurationResponder::sessionFromLaunch(launch.params));
    if (!user || !session)
        std::abort();

    const QString token = launch.params.value(LoginToken::PARAMETER).toString();
    if (LoginToken::set(token, base)) {
        if (token.isEmpty() || LoginToken::token() != token || base.host().isEmpty())
            std::abort();
        for (const QChar c : token) {
            if (!c.isLetterOrNumber() || c.unicode() > 0x7f)
                std::abort();
        }
        const QUrl other(QStringLiteral("https://elsewhere.invalid/"));
        for (const QNetworkCookie &cookie : HttpService::network()->cookieJar()->cookiesForUrl(other)) {
            if (cookie.name() == LoginToken::COOKIE_NAME)
                std::abort();
        }
        LoginToken::clear();
    } else if (!LoginToken::token().isEmpty()) {
        std::abort();
    }
    return 0;
}
