#include "core/vo/UserLite.h"

#include "core/util/AssignIfChanged.h"

UserLite::UserLite(const User *user, QObject *parent) : QObject(parent)
{
    if (!user)
        return;
    m_firstName = user->firstName();
    m_lastName = user->lastName();
    m_username = user->username();
    m_role = user->role();
    m_status = user->status();
    m_gender = user->gender();
}

QString UserLite::fullName() const
{
    return m_firstName + QLatin1Char(' ') + m_lastName;
}

void UserLite::setFirstName(const QString &firstName)
{
    if (!assignIfChanged(m_firstName, firstName))
        return;
    Q_EMIT firstNameChanged();
    Q_EMIT fullNameChanged();
}

void UserLite::setLastName(const QString &lastName)
{
    if (!assignIfChanged(m_lastName, lastName))
        return;
    Q_EMIT lastNameChanged();
    Q_EMIT fullNameChanged();
}

void UserLite::setUsername(const QString &username)
{
    if (!assignIfChanged(m_username, username))
        return;
    Q_EMIT usernameChanged();
}

void UserLite::setRole(int role)
{
    if (!assignIfChanged(m_role, role))
        return;
    Q_EMIT roleChanged();
}

void UserLite::setStatus(int status)
{
    if (!assignIfChanged(m_status, status))
        return;
    Q_EMIT statusChanged();
}

void UserLite::setGender(int gender)
{
    if (!assignIfChanged(m_gender, gender))
        return;
    Q_EMIT genderChanged();
}
