#include "server/web/WebSessionStore.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace ozo::server {

QByteArray WebSessionStore::digestOf(const QByteArray &token)
{
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256);
}

void WebSessionStore::dropExpired(const QDateTime &nowUtc)
{
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (it->createdUtc.secsTo(nowUtc) >= kLifetimeSecs)
            it = m_sessions.erase(it);
        else
            ++it;
    }
}

QByteArray WebSessionStore::create(const QString &username)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (m_sessions.size() >= kMaxSessions) {
        dropExpired(now);
        if (m_sessions.size() >= kMaxSessions) {
            // Still full: the oldest login gives way.
            auto oldest = m_sessions.begin();
            for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it) {
                if (it->createdUtc < oldest->createdUtc)
                    oldest = it;
            }
            m_sessions.erase(oldest);
        }
    }
    quint32 words[kTokenBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray token = QByteArray(reinterpret_cast<const char *>(words), kTokenBytes).toHex();
    m_sessions.insert(digestOf(token), Entry{username, now});
    return token;
}

QString WebSessionStore::userOf(const QByteArray &token)
{
    if (token.size() != kTokenBytes * 2)
        return {};
    const auto it = m_sessions.find(digestOf(token));
    if (it == m_sessions.end())
        return {};
    if (it->createdUtc.secsTo(QDateTime::currentDateTimeUtc()) >= kLifetimeSecs) {
        m_sessions.erase(it);
        return {};
    }
    return it->username;
}

QString WebSessionStore::userOfCookieHeader(const QByteArray &cookieHeader)
{
    const QByteArray token = tokenFromCookieHeader(cookieHeader);
    return token.isEmpty() ? QString() : userOf(token);
}

QByteArray WebSessionStore::setCookieValue(const QByteArray &token, const QString &path, bool secure)
{
    QByteArray v = kCookieName + '=' + token + "; Path=" + path.toUtf8() + "; HttpOnly; SameSite=Lax";
    if (secure)
        v += "; Secure";
    return v;
}

QByteArray WebSessionStore::tokenFromCookieHeader(const QByteArray &cookieHeader)
{
    for (const QByteArray &pair : cookieHeader.split(';')) {
        const QByteArray p = pair.trimmed();
        const qsizetype eq = p.indexOf('=');
        if (eq > 0 && p.left(eq).trimmed() == kCookieName)
            return p.mid(eq + 1).trimmed();
    }
    return {};
}

} // namespace ozo::server
