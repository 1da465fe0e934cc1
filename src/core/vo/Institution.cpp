#include "core/vo/Institution.h"

#include "core/util/AssignIfChanged.h"

Institution::Institution(QObject *parent) : QObject(parent) {}

void Institution::setId(double id)
{
    if (!assignIfChanged(m_id, id))
        return;
    Q_EMIT idChanged();
}

void Institution::setName(const QString &name)
{
    if (!assignIfChanged(m_name, name))
        return;
    Q_EMIT nameChanged();
}

void Institution::setStatus(int status)
{
    if (!assignIfChanged(m_status, status))
        return;
    Q_EMIT statusChanged();
}

void Institution::setMaxUsers(int maxUsers)
{
    if (!assignIfChanged(m_maxUsers, maxUsers))
        return;
    Q_EMIT maxUsersChanged();
}

void Institution::setMaxConcurrentUsers(int maxConcurrentUsers)
{
    if (!assignIfChanged(m_maxConcurrentUsers, maxConcurrentUsers))
        return;
    Q_EMIT maxConcurrentUsersChanged();
}

void Institution::setHourPerUserMonth(int hourPerUserMonth)
{
    if (!assignIfChanged(m_hourPerUserMonth, hourPerUserMonth))
        return;
    Q_EMIT hourPerUserMonthChanged();
}

void Institution::setCameraAccess(bool cameraAccess)
{
    if (!assignIfChanged(m_cameraAccess, cameraAccess))
        return;
    Q_EMIT cameraAccessChanged();
}

void Institution::setRepositoryPath(const QString &repositoryPath)
{
    if (!assignIfChanged(m_repositoryPath, repositoryPath))
        return;
    Q_EMIT repositoryPathChanged();
}

void Institution::setLogo(const QByteArray &logo)
{
    if (!assignIfChanged(m_logo, logo))
        return;
    Q_EMIT logoChanged();
}

void Institution::setDepartments(const QVariantList &departments)
{
    if (!assignIfChanged(m_departments, departments))
        return;
    Q_EMIT departmentsChanged();
}

void Institution::setSemesters(const QVariantList &semesters)
{
    if (!assignIfChanged(m_semesters, semesters))
        return;
    Q_EMIT semestersChanged();
}

void Institution::setUsers(const QVariantList &users)
{
    if (!assignIfChanged(m_users, users))
        return;
    Q_EMIT usersChanged();
}

void Institution::setCourses(const QVariantList &courses)
{
    if (!assignIfChanged(m_courses, courses))
        return;
    Q_EMIT coursesChanged();
}

void Institution::setClasses(const QVariantList &classes)
{
    if (!assignIfChanged(m_classes, classes))
        return;
    Q_EMIT classesChanged();
}
