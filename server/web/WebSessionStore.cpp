#include "server/web/WebSessionStore.h"

#include "server/common/ServerLogging.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>

namespace ozo::server {

namespace {

// A table of kMaxSessions entries is well below this.
constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;

} // namespace

WebSessionStore::WebSessionStore(QString file) : m_file(std::move(file)) {}

QByteArray WebSessionStore::digestOf(const QByteArray &token)
{
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256);
}

bool WebSessionStore::load(QString *error)
{
    if (m_file.isEmpty())
        return true;
    QFile f(m_file);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFileBytes) {
        *error = QStringLiteral("cannot read the login sessions in %1").arg(m_file);
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        // Losing the logins costs each user one more login; it is no reason not to start.
        qCWarning(lcServerWeb) << "the saved login sessions are unreadable; starting without them";
        return true;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QJsonValue &v : doc.object().value(QStringLiteral("sessions")).toArray()) {
        const QJsonObject o = v.toObject();
        const QByteArray digest = QByteArray::fromHex(o.value(QStringLiteral("digest")).toString().toLatin1());
        const QString user = o.value(QStringLiteral("user")).toString();
        const QDateTime created =
            QDateTime::fromMSecsSinceEpoch(qint64(o.value(QStringLiteral("created")).toDouble()), Qt::UTC);
        const qint64 age = created.secsTo(now);
        if (digest.size() != 32 || user.isEmpty() || age < 0 || age >= kLifetimeSecs ||
            m_sessions.size() >= kMaxSessions || m_perUser.value(user) >= kMaxSessionsPerUser ||
            m_sessions.contains(digest))
            continue;
        m_sessions.insert(digest, Entry{user, created, m_nextOrder++});
        ++m_perUser[user];
    }
    qCInfo(lcServerWeb) << m_sessions.size() << "login sessions kept from the last run";
    return true;
}

void WebSessionStore::save() const
{
    if (m_file.isEmpty())
        return;
    QJsonArray sessions;
    for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it) {
        sessions.append(QJsonObject{{QStringLiteral("digest"), QString::fromLatin1(it.key().toHex())},
                                    {QStringLiteral("user"), it->username},
                                    {QStringLiteral("created"), double(it->createdUtc.toMSecsSinceEpoch())}});
    }
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{QStringLiteral("sessions"), sessions}}).toJson(QJsonDocument::Compact);
    QSaveFile f(m_file);
    const bool opened = f.open(QIODevice::WriteOnly);
    // Digests cannot be turned back into tokens, but they are nobody else's business either.
    if (opened)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!opened || f.write(bytes) != bytes.size() || !f.commit())
        qCWarning(lcServerWeb) << "could not save the login sessions";
}

void WebSessionStore::erase(QHash<QByteArray, Entry>::iterator it)
{
    const auto user = m_perUser.find(it->username);
    if (user != m_perUser.end() && --*user <= 0)
        m_perUser.erase(user);
    m_sessions.erase(it);
}

bool WebSessionStore::dropExpired(const QDateTime &nowUtc)
{
    bool dropped = false;
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (it->createdUtc.secsTo(nowUtc) >= kLifetimeSecs) {
            auto gone = it++;
            erase(gone);
            dropped = true;
        } else {
            ++it;
        }
    }
    return dropped;
}

QByteArray WebSessionStore::create(const QString &username)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (m_sessions.size() >= kMaxSessions || m_perUser.value(username) >= kMaxSessionsPerUser)
        dropExpired(now);
    if (m_perUser.value(username) >= kMaxSessionsPerUser) {
        // The user's own oldest login gives way; nobody else's ever does.
        auto oldest = m_sessions.end();
        for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it) {
            if (it->username == username && (oldest == m_sessions.end() || it->createdUtc < oldest->createdUtc ||
                                             (it->createdUtc == oldest->createdUtc && it->order < oldest->order)))
                oldest = it;
        }
        if (oldest != m_sessions.end())
            erase(oldest);
    }
    if (m_sessions.size() >= kMaxSessions)
        return {};
    quint32 words[kTokenBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray token = QByteArray(reinterpret_cast<const char *>(words), kTokenBytes).toHex();
    m_sessions.insert(digestOf(token), Entry{username, now, m_nextOrder++});
    ++m_perUser[username];
    save();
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
        erase(it);
        save();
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
