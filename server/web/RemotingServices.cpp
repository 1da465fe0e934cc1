#include "server/web/RemotingServices.h"

#include "protocol/amf/AmfTypes.h"
#include "protocol/remoting/RemotingAliases.h"
#include "server/storage/Seed.h"
#include "server/web/ContentRepository.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <cmath>

namespace ozo::server {

namespace {

const QHash<QString, QStringList> &declared()
{
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("classService"),
         {QStringLiteral("getInProgressClasses"), QStringLiteral("getUserSemesterList"),
          QStringLiteral("getUserClassList"), QStringLiteral("getInstitutionClassList"),
          QStringLiteral("getUserClassListBySemesterId"), QStringLiteral("getClassStudents"),
          QStringLiteral("getClassById"), QStringLiteral("getSessionById"), QStringLiteral("getClassByCourseGroup"),
          QStringLiteral("finishClass")}},
        {QStringLiteral("userService"), {QStringLiteral("getUserById")}},
        {QStringLiteral("fileService"),
         {QStringLiteral("getFiles"), QStringLiteral("getFilesByClassInfo"), QStringLiteral("removeFiles"),
          QStringLiteral("createDirectory"), QStringLiteral("checkAvailability")}},
        {QStringLiteral("dateService"), {QStringLiteral("getCurrentDate")}},
    };
    return table;
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

QVariantMap hourMinute(const QDateTime &dt)
{
    return {{QStringLiteral("hour"), dt.time().hour()}, {QStringLiteral("minute"), dt.time().minute()}};
}

QString fullName(const SeedUser &u)
{
    return (u.firstName + QLatin1Char(' ') + u.lastName).trimmed();
}

} // namespace

RemotingServices::RemotingServices(const Seed &seed, const ContentRepository &repository)
    : m_seed(seed), m_repository(repository)
{
}

bool RemotingServices::isDeclared(const QString &service, const QString &operation)
{
    return declared().value(service).contains(operation);
}

RemotingServices::Outcome RemotingServices::call(const QString &service, const QString &operation,
                                                 const QVariantList &parameters, const QString &caller) const
{
    if (!isDeclared(service, operation))
        return Outcome::fail(kNoSuchOperation, QStringLiteral("%1 has no operation %2").arg(service, operation));
    if (service == QLatin1String("userService") && operation == QLatin1String("getUserById"))
        return getUserById(parameters, caller);
    if (service == QLatin1String("classService") && operation == QLatin1String("getInProgressClasses"))
        return getInProgressClasses(parameters);
    if (service == QLatin1String("classService") && operation == QLatin1String("getSessionById"))
        return getSessionById(parameters);
    if (service == QLatin1String("fileService") && operation == QLatin1String("getFiles"))
        return getFiles(parameters, caller);
    if (service == QLatin1String("fileService") && operation == QLatin1String("checkAvailability"))
        return checkAvailability(parameters, caller);
    if (service == QLatin1String("dateService") && operation == QLatin1String("getCurrentDate"))
        return Outcome::ok(QDateTime::currentDateTimeUtc());
    return Outcome::fail(kUnsupported, QStringLiteral("%1.%2 is not offered by this server").arg(service, operation));
}

QVariant RemotingServices::userRecord(const SeedUser &u) const
{
    amf::TypedObject user;
    user.alias = remoting::UserAlias;
    user.fields = {
        {QStringLiteral("username"), u.username},
        {QStringLiteral("firstName"), u.firstName},
        {QStringLiteral("lastName"), u.lastName},
        {QStringLiteral("role"), u.role},
        {QStringLiteral("gender"), u.gender},
        {QStringLiteral("emailAddress"), u.emailAddress},
        {QStringLiteral("telNo"), u.telNo},
        {QStringLiteral("cellNo"), u.cellNo},
        {QStringLiteral("address"), u.address},
        {QStringLiteral("status"), u.status},
        {QStringLiteral("institutionId"), u.institutionId},
        {QStringLiteral("institutionName"),
         u.institutionId == m_seed.institution().id ? m_seed.institution().name : QString()},
        {QStringLiteral("latinFirstname"), u.latinFirstname},
        {QStringLiteral("latinLastname"), u.latinLastname},
    };
    return QVariant::fromValue(user);
}

QVariant RemotingServices::sessionRow(const SeedClassSession &s) const
{
    QVariantMap row = {
        {QStringLiteral("id"), s.id},
        {QStringLiteral("classId"), s.classId},
        {QStringLiteral("mustBeginTime"), double(s.mustBeginTime.toMSecsSinceEpoch())},
        {QStringLiteral("mustEndTime"), double(s.mustEndTime.toMSecsSinceEpoch())},
        {QStringLiteral("Type"), s.type},
        {QStringLiteral("status"), s.status},
        {QStringLiteral("weekNo"), s.weekNo},
        {QStringLiteral("sessionNoInWeek"), s.sessionNoInWeek},
        {QStringLiteral("dateTime"), s.dateTime},
        {QStringLiteral("courseName"), s.courseName},
        {QStringLiteral("repositoryPath"), s.repositoryPath},
        {QStringLiteral("classAdaptor"),
         QVariantMap{{QStringLiteral("courseCode"), s.courseCode}, {QStringLiteral("groupNo"), s.groupNo}}},
    };
    // Times not reached yet are left out, so the client keeps them unset.
    if (s.beginTime.isValid())
        row.insert(QStringLiteral("beginTime"), double(s.beginTime.toMSecsSinceEpoch()));
    if (s.endTime.isValid())
        row.insert(QStringLiteral("EndTime"), double(s.endTime.toMSecsSinceEpoch()));
    return row;
}

QVariant RemotingServices::runningRow(const SeedClassSession &s) const
{
    QStringList teachers;
    for (const QString &name : s.teachers) {
        if (const SeedUser *t = m_seed.findUser(name))
            teachers.append(fullName(*t));
    }
    return QVariantMap{
        {QStringLiteral("classSessionForNow"), s.id},
        {QStringLiteral("sessionForNow"), QVariantMap{{QStringLiteral("id"), s.id},
                                                      {QStringLiteral("mustBeginDate"), hourMinute(s.mustBeginTime)},
                                                      {QStringLiteral("mustEndDate"), hourMinute(s.mustEndTime)}}},
        {QStringLiteral("courseCode"), s.courseCode},
        {QStringLiteral("courseName"), s.courseName},
        {QStringLiteral("groupNo"), s.groupNo},
        {QStringLiteral("teacher"), teachers.join(QStringLiteral(", "))},
        {QStringLiteral("status"), s.status},
    };
}

bool RemotingServices::mayRead(const QString &caller, const QString &username) const
{
    if (caller.isEmpty() || caller == username)
        return true;
    const SeedUser *c = m_seed.findUser(caller);
    if (!c)
        return false;
    if (c->isAdministrator())
        return true;
    for (const SeedClassSession &s : m_seed.classSessions()) {
        if (s.isMember(caller) && s.isMember(username))
            return true;
    }
    return false;
}

RemotingServices::Outcome RemotingServices::getUserById(const QVariantList &parameters, const QString &caller) const
{
    if (parameters.size() != 1 || !isText(parameters.first()))
        return Outcome::fail(kBadArguments, QStringLiteral("getUserById wants a user name"));
    const QString username = parameters.first().toString();
    // A record the caller may not read answers as a user that does not exist: the answer tells
    // nothing about who else has an account.
    const SeedUser *u = mayRead(caller, username) ? m_seed.findUser(username) : nullptr;
    return Outcome::ok(u ? userRecord(*u) : QVariant());
}

RemotingServices::Outcome RemotingServices::getInProgressClasses(const QVariantList &parameters) const
{
    if (parameters.size() != 1 || !isText(parameters.first()))
        return Outcome::fail(kBadArguments, QStringLiteral("getInProgressClasses wants a user name"));
    const QString username = parameters.first().toString();
    const SeedUser *u = m_seed.findUser(username);
    QVariantList rows;
    if (u) {
        for (const SeedClassSession &s : m_seed.classSessions()) {
            // Administrators may join any class, so they see every running one.
            if (s.isRunning() && (s.isMember(username) || u->isAdministrator()))
                rows.append(runningRow(s));
        }
    }
    return Outcome::ok(rows);
}

RemotingServices::Outcome RemotingServices::getSessionById(const QVariantList &parameters) const
{
    bool ok = parameters.size() == 1;
    double id = 0;
    if (ok) {
        const QVariant &p = parameters.first();
        if (p.typeId() == QMetaType::Double || p.typeId() == QMetaType::Int)
            id = p.toDouble();
        else if (isText(p))
            id = p.toString().toDouble(&ok);
        else
            ok = false;
    }
    if (!ok || !std::isfinite(id))
        return Outcome::fail(kBadArguments, QStringLiteral("getSessionById wants a session id"));
    const SeedClassSession *s = m_seed.findSessionById(id);
    return Outcome::ok(s ? sessionRow(*s) : QVariant());
}

bool RemotingServices::mayLookInto(const QString &repositoryPath, const QString &caller) const
{
    const SeedClassSession *session = m_repository.recordingSessionOf(repositoryPath);
    return !session || caller.isEmpty() || m_seed.mayReadRecording(*session, caller);
}

RemotingServices::Outcome RemotingServices::getFiles(const QVariantList &parameters, const QString &caller) const
{
    if (parameters.size() != 1 || !isText(parameters.first()))
        return Outcome::fail(kBadArguments, QStringLiteral("getFiles wants a folder path"));
    if (!mayLookInto(parameters.first().toString(), caller))
        return Outcome::fail(kRefusedPath, QStringLiteral("the recording is its session's own"));
    bool refused = false;
    const QVariantList files = m_repository.list(parameters.first().toString(), &refused);
    if (refused)
        return Outcome::fail(kRefusedPath, QStringLiteral("the folder is outside the repository"));
    return Outcome::ok(files);
}

RemotingServices::Outcome RemotingServices::checkAvailability(const QVariantList &parameters,
                                                              const QString &caller) const
{
    if (parameters.size() != 1 || !isText(parameters.first()))
        return Outcome::fail(kBadArguments, QStringLiteral("checkAvailability wants a file path"));
    // Whether or not it is there: nobody else learns even that.
    if (!mayLookInto(parameters.first().toString(), caller))
        return Outcome::fail(kRefusedPath, QStringLiteral("the recording is its session's own"));
    return Outcome::ok(m_repository.availability(parameters.first().toString()));
}

} // namespace ozo::server
