/*
 * Reads an institution with its users, courses and class sessions from JSON, and answers lookups
 * on them. load() reads the file and hands its bytes to fromJson(), which checks and fills one
 * list after another; users and courses come before sessions because sessions are checked against
 * both. The error text doubles as the fault flag: it is cleared at the start, and reading counts
 * as good while it stays empty. The first fault ends the load without a seed. Lookups walk the
 * lists in order and give pointers into them, or null.
 */
#include "server/storage/Seed.h"

#include "server/storage/PasswordHash.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

#include <cmath>

namespace ozo::server {

namespace {

// Reads one JSON object's members; the first fault wins and names where it was.
class FieldReader
{
public:
    // The error text belongs to the caller and is shared by the readers made one after another. It
    // must outlive the reader and be empty at the start, or ok() is false before anything is read.
    FieldReader(const QJsonObject &object, QString where, QString *error)
        : m_object(object), m_where(std::move(where)), m_error(error)
    {
    }

    bool ok() const { return m_error->isEmpty(); }

    void fail(const QString &why)
    {
        // Later faults are ignored, so a caller can read a whole row of fields and ask ok() once
        // at the end.
        if (m_error->isEmpty())
            *m_error = m_where + QStringLiteral(": ") + why;
    }

    QString text(const QString &name, bool required = true, int maxLength = 1024)
    {
        const QJsonValue v = m_object.value(name);
        // A JSON null counts as a missing member. If the member is optional, the result is empty
        // and no fault is noted.
        if (v.isUndefined() || v.isNull()) {
            if (required)
                fail(QStringLiteral("\"%1\" is missing").arg(name));
            return {};
        }
        if (!v.isString()) {
            fail(QStringLiteral("\"%1\" is not a text").arg(name));
            return {};
        }
        const QString s = v.toString();
        // The long text is still returned; the noted fault is what keeps it out of the seed.
        if (s.size() > maxLength)
            fail(QStringLiteral("\"%1\" is longer than %2 characters").arg(name).arg(maxLength));
        return s;
    }

    double number(const QString &name, bool required = true)
    {
        const QJsonValue v = m_object.value(name);
        if (v.isUndefined() || v.isNull()) {
            if (required)
                fail(QStringLiteral("\"%1\" is missing").arg(name));
            return 0;
        }
        if (!v.isDouble() || !std::isfinite(v.toDouble())) {
            fail(QStringLiteral("\"%1\" is not a number").arg(name));
            return 0;
        }
        return v.toDouble();
    }

    // A missing optional number arrives here as 0 and goes through the same range check, so the
    // range of an optional field must include 0. For a missing required field with the range 1 to
    // 7, the 0 fails here as well, but the message stays "is missing" because that fault came
    // first.
    int integer(const QString &name, int min, int max, bool required = true)
    {
        const double d = number(name, required);
        // Compared as a double before the cast, since converting a value outside int's range is
        // undefined. 2.5 differs from its floor, 2, and is refused.
        if (d != std::floor(d) || d < min || d > max) {
            fail(QStringLiteral("\"%1\" is not a whole number from %2 to %3").arg(name).arg(min).arg(max));
            return min;
        }
        return int(d);
    }

    /// A local date-time in ISO 8601 ("2023-09-23T10:00:00").
    QDateTime dateTime(const QString &name, bool required = true)
    {
        const QString s = text(name, required, 64);
        if (s.isEmpty())
            return {};
        const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
        if (!dt.isValid())
            fail(QStringLiteral("\"%1\" is not an ISO 8601 date-time").arg(name));
        return dt;
    }

    QStringList textList(const QString &name)
    {
        const QJsonValue v = m_object.value(name);
        // A missing list is the same as an empty one and is no fault.
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isArray()) {
            fail(QStringLiteral("\"%1\" is not a list").arg(name));
            return {};
        }
        QStringList out;
        for (const QJsonValue &item : v.toArray()) {
            // One wrong item voids the list; the items gathered so far are not returned.
            if (!item.isString()) {
                fail(QStringLiteral("\"%1\" holds a value that is not a text").arg(name));
                return {};
            }
            out.append(item.toString());
        }
        return out;
    }

private:
    QJsonObject m_object;
    QString m_where;
    QString *m_error;
};

// Letters and digits of any script pass, but separators other than "-" do not: "2023-09-23-10-00"
// is accepted, while "2023-09-23T10:00:00" is refused for its colons.
bool isNameSegment(const QString &text)
{
    // Course codes and date-time texts make up session names, which name folders and keys.
    if (text.isEmpty() || text.size() > 64)
        return false;
    for (const QChar c : text) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

// Checks the text alone, without looking at the disk. The backslash is refused because some
// systems take it as a separator, which would hide a ".." from the split on "/".
bool isRepositoryPath(const QString &path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.size() > 512 || path.contains(QLatin1Char('\\')) ||
        path.contains(QChar(0)))
        return false;
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &s : segments) {
        // Whole segments are compared: "/a/../b" is refused, while "/a/..b" passes.
        if (s == QLatin1String("..") || s == QLatin1String("."))
            return false;
    }
    return true;
}

// Faults are told through error alone. A list with too many entries is still returned, so the
// caller must look at error before using the result.
QJsonArray listOf(const QJsonObject &root, const QString &name, QString *error)
{
    const QJsonValue v = root.value(name);
    if (!v.isArray()) {
        *error = QStringLiteral("\"%1\" is missing or not a list").arg(name);
        return {};
    }
    const QJsonArray a = v.toArray();
    if (a.size() > Seed::kMaxEntries)
        *error = QStringLiteral("\"%1\" has more than %2 entries").arg(name).arg(Seed::kMaxEntries);
    return a;
}

} // namespace

// Allows "." and "_" besides what isNameSegment() takes, with the same limit of 64 characters.
// Upper and lower case are both kept, and names that differ only in case count as different.
bool Seed::isValidUsername(const QString &text)
{
    if (text.isEmpty() || text.size() > 64)
        return false;
    for (const QChar c : text) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

// error must not be null, as it is written to without a check. On failure it names the path,
// whether the fault is in opening the file or in its contents.
std::optional<Seed> Seed::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    if (file.size() > kMaxFileBytes) {
        *error = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(kMaxFileBytes);
        return std::nullopt;
    }
    // Asks for one byte more than the bound, so a file that grew after the size check is refused
    // by fromJson() as too large instead of being cut off and parsed.
    const QByteArray json = file.read(kMaxFileBytes + 1);
    auto seed = fromJson(json, error);
    // fromJson() does not know the path, so it is put in front here; the messages above already
    // hold it.
    if (!seed)
        *error = path + QStringLiteral(": ") + *error;
    return seed;
}

std::optional<Seed> Seed::fromJson(const QByteArray &json, QString *error)
{
    // Text left over from an earlier call would otherwise be taken for a fault of this seed.
    error->clear();
    if (json.size() > kMaxFileBytes) {
        *error = QStringLiteral("the seed is too large");
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // A document whose top level is a list parses without error, so the object check is needed
    // too.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        *error =
            QStringLiteral("not a JSON object (%1 at offset %2)").arg(parseError.errorString()).arg(parseError.offset);
        return std::nullopt;
    }
    const QJsonObject root = doc.object();
    Seed seed;

    if (!root.value(QStringLiteral("institution")).isObject()) {
        *error = QStringLiteral("\"institution\" is missing or not an object");
        return std::nullopt;
    }
    {
        FieldReader r(root.value(QStringLiteral("institution")).toObject(), QStringLiteral("institution"), error);
        seed.m_institution.id = r.number(QStringLiteral("id"));
        seed.m_institution.name = r.text(QStringLiteral("name"));
        if (!r.ok())
            return std::nullopt;
    }

    const QJsonArray users = listOf(root, QStringLiteral("users"), error);
    if (!error->isEmpty())
        return std::nullopt;
    // These hold what accepted users have taken, and usernames is used again below to check the
    // members of sessions.
    QSet<QString> usernames;
    QSet<double> userIds;
    for (int i = 0; i < users.size(); ++i) {
        if (!users.at(i).isObject()) {
            *error = QStringLiteral("users[%1] is not an object").arg(i);
            return std::nullopt;
        }
        FieldReader r(users.at(i).toObject(), QStringLiteral("users[%1]").arg(i), error);
        SeedUser u;
        u.id = r.number(QStringLiteral("id"));
        u.username = r.text(QStringLiteral("username"), true, 64);
        u.firstName = r.text(QStringLiteral("firstName"));
        u.lastName = r.text(QStringLiteral("lastName"));
        u.role = r.integer(QStringLiteral("role"), 0, 4);
        // The trailing false makes the field optional; when it is missing, the value is 0.
        u.gender = r.integer(QStringLiteral("gender"), 0, 2, false);
        u.status = r.integer(QStringLiteral("status"), -1000000, 1000000, false);
        u.passwordHash = r.text(QStringLiteral("password"), false);
        u.emailAddress = r.text(QStringLiteral("emailAddress"), false);
        u.telNo = r.text(QStringLiteral("telNo"), false);
        u.cellNo = r.text(QStringLiteral("cellNo"), false);
        u.address = r.text(QStringLiteral("address"), false);
        u.latinFirstname = r.text(QStringLiteral("latinFirstname"), false);
        u.latinLastname = r.text(QStringLiteral("latinLastname"), false);
        u.institutionId = r.number(QStringLiteral("institutionId"), false);
        // The checks from here on ask ok() first, so they judge values that were read without a
        // fault.
        if (r.ok() && !isValidUsername(u.username))
            r.fail(QStringLiteral("\"username\" may hold only letters, digits, \".\", \"-\" and \"_\""));
        // An empty password is let through, and PasswordHash::verify() matches nothing against it,
        // since an empty text does not have the four parts.
        if (r.ok() && !u.passwordHash.isEmpty() && !PasswordHash::isWellFormed(u.passwordHash))
            r.fail(QStringLiteral("\"password\" is not a stored password (make one with --hash-password)"));
        if (r.ok() && usernames.contains(u.username))
            r.fail(QStringLiteral("the user name \"%1\" is used twice").arg(u.username));
        if (r.ok() && userIds.contains(u.id))
            r.fail(QStringLiteral("the id %1 is used twice").arg(u.id));
        if (!r.ok())
            return std::nullopt;
        // Entered after the checks, or the user would be found to be a duplicate of itself.
        usernames.insert(u.username);
        userIds.insert(u.id);
        seed.m_users.append(u);
    }

    const QJsonArray courses = listOf(root, QStringLiteral("courses"), error);
    if (!error->isEmpty())
        return std::nullopt;
    for (int i = 0; i < courses.size(); ++i) {
        if (!courses.at(i).isObject()) {
            *error = QStringLiteral("courses[%1] is not an object").arg(i);
            return std::nullopt;
        }
        FieldReader r(courses.at(i).toObject(), QStringLiteral("courses[%1]").arg(i), error);
        SeedCourse c;
        c.code = r.text(QStringLiteral("code"), true, 64);
        c.name = r.text(QStringLiteral("name"));
        // The code becomes part of session names, so it has to meet their rules.
        if (r.ok() && !isNameSegment(c.code))
            r.fail(QStringLiteral("\"code\" may hold only letters, digits and \"-\""));
        // The course is appended after this loop, so it is compared with earlier ones and not with
        // itself.
        for (const SeedCourse &other : std::as_const(seed.m_courses)) {
            if (r.ok() && other.code == c.code)
                r.fail(QStringLiteral("the course code \"%1\" is used twice").arg(c.code));
        }
        if (!r.ok())
            return std::nullopt;
        seed.m_courses.append(c);
    }

    const QJsonArray sessions = listOf(root, QStringLiteral("classSessions"), error);
    if (!error->isEmpty())
        return std::nullopt;
    QSet<QString> sessionNames;
    QSet<double> sessionIds;
    for (int i = 0; i < sessions.size(); ++i) {
        if (!sessions.at(i).isObject()) {
            *error = QStringLiteral("classSessions[%1] is not an object").arg(i);
            return std::nullopt;
        }
        FieldReader r(sessions.at(i).toObject(), QStringLiteral("classSessions[%1]").arg(i), error);
        SeedClassSession s;
        s.id = r.number(QStringLiteral("id"));
        s.classId = r.number(QStringLiteral("classId"));
        s.courseCode = r.text(QStringLiteral("courseCode"), true, 64);
        s.groupNo = r.integer(QStringLiteral("groupNo"), 0, 1000000);
        // Kept as text, unlike the four times below, because it goes into the session's name;
        // isNameSegment() checks its characters further down.
        s.dateTime = r.text(QStringLiteral("dateTime"), true, 64);
        s.status = r.integer(QStringLiteral("status"), 1, 7);
        s.type = r.integer(QStringLiteral("type"), 0, 1000, false);
        s.weekNo = r.integer(QStringLiteral("weekNo"), 0, 1000, false);
        s.sessionNoInWeek = r.integer(QStringLiteral("sessionNoInWeek"), 0, 1000, false);
        s.teachers = r.textList(QStringLiteral("teachers"));
        s.students = r.textList(QStringLiteral("students"));
        s.repositoryPath = r.text(QStringLiteral("repositoryPath"), true, 512);
        s.mustBeginTime = r.dateTime(QStringLiteral("mustBeginTime"));
        s.mustEndTime = r.dateTime(QStringLiteral("mustEndTime"));
        s.beginTime = r.dateTime(QStringLiteral("beginTime"), false);
        s.endTime = r.dateTime(QStringLiteral("endTime"), false);
        if (r.ok()) {
            // The session names its course by code, and the course's name is copied in from the
            // list read above. This is why courses must be loaded first.
            const auto course = std::find_if(seed.m_courses.cbegin(), seed.m_courses.cend(),
                                             [&](const SeedCourse &c) { return c.code == s.courseCode; });
            if (course == seed.m_courses.cend())
                r.fail(QStringLiteral("no course has the code \"%1\"").arg(s.courseCode));
            else
                s.courseName = course->name;
        }
        if (r.ok() && !isNameSegment(s.dateTime))
            r.fail(QStringLiteral("\"dateTime\" may hold only letters, digits and \"-\""));
        if (r.ok() && !isRepositoryPath(s.repositoryPath))
            r.fail(QStringLiteral("\"repositoryPath\" must be an absolute path without \".\" or \"..\""));
        // Teachers and students are checked alike, and the match is exact: a member "Anna" is not
        // found when the user is "anna".
        for (const QString &member : s.teachers + s.students) {
            if (r.ok() && !usernames.contains(member))
                r.fail(QStringLiteral("the member \"%1\" is no user").arg(member));
        }
        // findSession() returns the first match, so a second session with the same name could not
        // be reached. The same holds for ids and findSessionById().
        if (r.ok() && sessionNames.contains(s.name()))
            r.fail(QStringLiteral("the session name \"%1\" is used twice").arg(s.name()));
        if (r.ok() && sessionIds.contains(s.id))
            r.fail(QStringLiteral("the id %1 is used twice").arg(s.id));
        if (!r.ok())
            return std::nullopt;
        sessionNames.insert(s.name());
        sessionIds.insert(s.id);
        seed.m_sessions.append(s);
    }
    return seed;
}

// The pointer leads into this seed's own list, so it must not be used after the seed is gone or
// the list has changed.
const SeedUser *Seed::findUser(const QString &username) const
{
    for (const SeedUser &u : m_users) {
        if (u.username == username)
            return &u;
    }
    return nullptr;
}

// Membership is enough, whatever the user's role. For others the name must belong to a user who is
// an administrator; an unknown name finds no user and is refused.
bool Seed::mayReadRecording(const SeedClassSession &session, const QString &username) const
{
    if (session.isMember(username))
        return true;
    const SeedUser *u = findUser(username);
    return u && u->isAdministrator();
}

const SeedClassSession *Seed::findSession(const QString &sessionName) const
{
    for (const SeedClassSession &s : m_sessions) {
        if (s.name() == sessionName)
            return &s;
    }
    return nullptr;
}

// Gives a session that can be changed in place. The duplicate checks ran at load time and are not
// repeated, so a change must leave the session's name and id unique.
SeedClassSession *Seed::findSession(const QString &sessionName)
{
    for (SeedClassSession &s : m_sessions) {
        if (s.name() == sessionName)
            return &s;
    }
    return nullptr;
}

// Ids are compared exactly, without a tolerance, which suits whole numbers: a double holds them
// exactly up to 2 to the power of 53.
const SeedClassSession *Seed::findSessionById(double id) const
{
    for (const SeedClassSession &s : m_sessions) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

} // namespace ozo::server
