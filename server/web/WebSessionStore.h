#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

namespace ozo::server {

/// The login sessions of the web side: a random 128-bit token per login, handed to the browser as
/// an HttpOnly cookie and kept here only as its SHA-256 digest, so neither this table nor a log line
/// holds a usable token. Sessions end after a fixed lifetime; the table is bounded.
class WebSessionStore
{
public:
    static inline const QByteArray kCookieName = QByteArrayLiteral("quilo_session");
    static constexpr int kLifetimeSecs = 12 * 3600;
    static constexpr int kMaxSessions = 10000;
    static constexpr int kTokenBytes = 16;

    /// A new session for username; its token (hex), to be sent as the cookie's value.
    QByteArray create(const QString &username);
    /// The user of a live session, or empty.
    QString userOf(const QByteArray &token);
    /// The user of the session named by a request's Cookie header, or empty.
    QString userOfCookieHeader(const QByteArray &cookieHeader);

    /// The Set-Cookie value for a token: HttpOnly, SameSite=Lax, on path, Secure over TLS.
    static QByteArray setCookieValue(const QByteArray &token, const QString &path, bool secure);
    /// The value of the session cookie in a Cookie header, or empty.
    static QByteArray tokenFromCookieHeader(const QByteArray &cookieHeader);

    int size() const { return int(m_sessions.size()); }

private:
    struct Entry
    {
        QString username;
        QDateTime createdUtc;
    };

    static QByteArray digestOf(const QByteArray &token);
    void dropExpired(const QDateTime &nowUtc);

    QHash<QByteArray, Entry> m_sessions; ///< by the token's digest
};

} // namespace ozo::server
