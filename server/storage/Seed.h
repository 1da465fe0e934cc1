#pragma once

#include "server/storage/SeedClassSession.h"
#include "server/storage/SeedCourse.h"
#include "server/storage/SeedInstitution.h"
#include "server/storage/SeedUser.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace ozo::server {

/// The users, courses and class sessions the server serves, read from a JSON seed file. Loading
/// checks every field it relies on and refuses the whole file on the first fault.
class Seed
{
public:
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr int kMaxEntries = 10000; ///< per list

    static std::optional<Seed> load(const QString &path, QString *error);
    static std::optional<Seed> fromJson(const QByteArray &json, QString *error);

    const SeedInstitution &institution() const { return m_institution; }
    const QList<SeedUser> &users() const { return m_users; }
    const QList<SeedCourse> &courses() const { return m_courses; }
    const QList<SeedClassSession> &classSessions() const { return m_sessions; }

    const SeedUser *findUser(const QString &username) const;
    const SeedClassSession *findSession(const QString &sessionName) const;
    SeedClassSession *findSession(const QString &sessionName);
    const SeedClassSession *findSessionById(double id) const;
    /// Whether username may read a session's recording, what it holds or even whether it is there:
    /// its members and the administrators.
    bool mayReadRecording(const SeedClassSession &session, const QString &username) const;

    /// Whether text may be a user name: it becomes a key parameter and part of stream names, so
    /// only letters, digits, ".", "-" and "_", 1 to 64 of them.
    static bool isValidUsername(const QString &text);

private:
    SeedInstitution m_institution;
    QList<SeedUser> m_users;
    QList<SeedCourse> m_courses;
    QList<SeedClassSession> m_sessions;
};

} // namespace ozo::server
