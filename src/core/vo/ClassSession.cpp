#include "core/vo/ClassSession.h"

#include "core/util/AssignIfChanged.h"
#include "core/util/ObjectTranslator.h"
#include "core/vo/ClassType.h"

ClassSession::ClassSession(QObject *parent) : QObject(parent) {}

ClassSession::ClassSession(const QVariantMap &row, QObject *parent) : QObject(parent)
{
    const auto number = [this](const QVariantMap &from, const char *member, void (ClassSession::*set)(double)) {
        const QString key = QLatin1String(member);
        if (from.contains(key))
            (this->*set)(ObjectTranslator::toNumber(from.value(key)));
    };
    const auto integer = [this](const QVariantMap &from, const char *member, void (ClassSession::*set)(int)) {
        const QString key = QLatin1String(member);
        if (from.contains(key))
            (this->*set)(ObjectTranslator::toInt(from.value(key)));
    };
    const auto text = [this](const QVariantMap &from, const char *member, void (ClassSession::*set)(const QString &)) {
        const QString key = QLatin1String(member);
        if (from.contains(key))
            (this->*set)(ObjectTranslator::toText(from.value(key)));
    };
    number(row, "id", &ClassSession::setId);
    number(row, "classId", &ClassSession::setClassId);
    number(row, "mustBeginTime", &ClassSession::setMustBeginTime);
    number(row, "mustEndTime", &ClassSession::setMustEndTime);
    number(row, "beginTime", &ClassSession::setBeginTime);
    number(row, "EndTime", &ClassSession::setEndTime);
    integer(row, "Type", &ClassSession::setType);
    integer(row, "status", &ClassSession::setStatus);
    integer(row, "weekNo", &ClassSession::setWeekNo);
    integer(row, "sessionNoInWeek", &ClassSession::setSessionNoInWeek);
    text(row, "dateTime", &ClassSession::setDatetime);
    text(row, "courseName", &ClassSession::setCourseName);
    text(row, "repositoryPath", &ClassSession::setRepositoryPath);
    // A row without its class record (or with something else in its place) leaves the course code
    // unset, and so the session without a name, rather than failing here.
    if (const auto adaptor = ObjectTranslator::fieldsOf(row.value(QStringLiteral("classAdaptor")))) {
        text(*adaptor, "courseCode", &ClassSession::setCourseCode);
        integer(*adaptor, "groupNo", &ClassSession::setGroupNo);
    }
}

QString ClassSession::getName() const
{
    if (m_courseCode.isEmpty())
        return {};
    return m_courseCode + QLatin1Char('_') + QString::number(m_groupNo) + QLatin1Char('_') + m_datetime;
}

QString ClassSession::toString() const
{
    switch (m_type) {
    case ClassType::ORDINARY:
        return QString::number(m_weekNo) + QLatin1Char('/') + QString::number(m_sessionNoInWeek);
    case ClassType::COMPENSATORY:
        return QStringLiteral("ج ") + QString::number(m_sessionNoInWeek);
    default:
        return QStringLiteral("");
    }
}

void ClassSession::setId(double id)
{
    if (!assignIfChanged(m_id, id))
        return;
    Q_EMIT idChanged();
}

void ClassSession::setClassId(double classId)
{
    if (!assignIfChanged(m_classId, classId))
        return;
    Q_EMIT classIdChanged();
}

void ClassSession::setMustBeginTime(double mustBeginTime)
{
    if (!assignIfChanged(m_mustBeginTime, mustBeginTime))
        return;
    Q_EMIT mustBeginTimeChanged();
}

void ClassSession::setMustEndTime(double mustEndTime)
{
    if (!assignIfChanged(m_mustEndTime, mustEndTime))
        return;
    Q_EMIT mustEndTimeChanged();
}

void ClassSession::setBeginTime(double beginTime)
{
    if (!assignIfChanged(m_beginTime, beginTime))
        return;
    Q_EMIT beginTimeChanged();
}

void ClassSession::setEndTime(double endTime)
{
    if (!assignIfChanged(m_endTime, endTime))
        return;
    Q_EMIT endTimeChanged();
}

void ClassSession::setType(int type)
{
    if (!assignIfChanged(m_type, type))
        return;
    Q_EMIT typeChanged();
}

void ClassSession::setStatus(int status)
{
    if (!assignIfChanged(m_status, status))
        return;
    Q_EMIT statusChanged();
}

void ClassSession::setWeekNo(int weekNo)
{
    if (!assignIfChanged(m_weekNo, weekNo))
        return;
    Q_EMIT weekNoChanged();
}

void ClassSession::setSessionNoInWeek(int sessionNoInWeek)
{
    if (!assignIfChanged(m_sessionNoInWeek, sessionNoInWeek))
        return;
    Q_EMIT sessionNoInWeekChanged();
}

void ClassSession::setDatetime(const QString &datetime)
{
    if (!assignIfChanged(m_datetime, datetime))
        return;
    Q_EMIT datetimeChanged();
}

void ClassSession::setCourseName(const QString &courseName)
{
    if (!assignIfChanged(m_courseName, courseName))
        return;
    Q_EMIT courseNameChanged();
}

void ClassSession::setCourseCode(const QString &courseCode)
{
    if (!assignIfChanged(m_courseCode, courseCode))
        return;
    Q_EMIT courseCodeChanged();
}

void ClassSession::setGroupNo(int groupNo)
{
    if (!assignIfChanged(m_groupNo, groupNo))
        return;
    Q_EMIT groupNoChanged();
}

void ClassSession::setRepositoryPath(const QString &repositoryPath)
{
    if (!assignIfChanged(m_repositoryPath, repositoryPath))
        return;
    Q_EMIT repositoryPathChanged();
}
