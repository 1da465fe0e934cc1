#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

/// The web side's login token of this run, held for the web host that issued it: the media
/// connect carries it, and the program's requests to that host (remoting, repository) carry it as
/// the session cookie. The web edition gets it as a launch parameter from its hosting page; the
/// phone edition from its login page. It is never logged.
class LoginToken
{
public:
    /// The launch parameter that hands the token over.
    static inline const QString PARAMETER = QStringLiteral("logintoken");
    /// The web side's session cookie.
    static inline const QByteArray COOKIE_NAME = QByteArrayLiteral("quilo_session");
    static constexpr int MAX_LENGTH = 256;

    /// Holds token for webHost (scheme, host and port count) and hands the program's network access
    /// the cookie for that host only. False, holding nothing, for a token that is not a plain word of
    /// letters and digits or a host that is not an absolute address.
    static bool set(const QString &token, const QUrl &webHost);
    /// The token, or empty when the run has none.
    static QString token();
    static QUrl webHost();
    /// Forgets the token and takes its cookie back from the program's network access.
    static void clear();
};
