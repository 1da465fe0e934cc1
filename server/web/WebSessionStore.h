#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

namespace ozo::server {

/// The login sessions of the web side: a random 128-bit token per login, handed to the browser as
/// an HttpOnly cookie and kept here only as its SHA-256 digest, so neither this table, its file nor
/// a log line holds a usable token. Sessions end after a fixed lifetime. Each user holds a bounded
/// number of them (his oldest gives way to his newest), and a full table refuses new logins rather
/// than ending anyone else's. With a file, the digests, their users and their times are kept there
/// across a restart.
class WebSessionStore
{
public:
    static inline const QByteArray kCookieName = QByteArrayLiteral("quilo_session");
    static constexpr int kLifetimeSecs = 12 * 3600;
    static constexpr int kMaxSessions = 10000;
    static constexpr int kMaxSessionsPerUser = 20;
    static constexpr int kTokenBytes = 16;

    /// file: where the sessions are kept across a restart; empty keeps them in memory only.
    explicit WebSessionStore(QString file = {});

    /// Reads the sessions the file holds, dropping those expired; false (with why) when it is there
    /// and cannot be read. A missing file is an empty table.
    bool load(QString *error);

    /// A new session for username; its token (hex), to be sent as the cookie's value; empty when
    /// the table is full.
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
    int sessionsOf(const QString &username) const { return m_perUser.value(username); }

private:
    struct Entry
    {
        QString username;
        QDateTime createdUtc;
        quint64 order = 0; ///< tells apart logins of the same millisecond
    };

    static QByteArray digestOf(const QByteArray &token);
    /// Whether anything was dropped.
    bool dropExpired(const QDateTime &nowUtc);
    void erase(QHash<QByteArray, Entry>::iterator it);
    void save() const;

    QString m_file;
    QHash<QByteArray, Entry> m_sessions; ///< by the token's digest
    QHash<QString, int> m_perUser;
    quint64 m_nextOrder = 0;
};

} // namespace ozo::server
