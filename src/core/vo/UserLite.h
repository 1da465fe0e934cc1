#pragma once

#include "core/vo/User.h"

#include <QObject>
#include <QString>

/// The user as the media server receives him when the client connects: exactly the six stored
/// properties go on the wire.
class UserLite : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY firstNameChanged)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY lastNameChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(int role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(int status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(int gender READ gender WRITE setGender NOTIFY genderChanged)
    Q_PROPERTY(QString fullName READ fullName NOTIFY fullNameChanged STORED false)

public:
    /// Copies the six sent properties from user (its last name as read: trimmed, empty while
    /// unset); without a user all stay unset.
    explicit UserLite(const User *user = nullptr, QObject *parent = nullptr);

    QString firstName() const { return m_firstName; }
    QString lastName() const { return m_lastName; }
    QString username() const { return m_username; }
    int role() const { return m_role; }
    int status() const { return m_status; }
    int gender() const { return m_gender; }
    QString fullName() const;

    void setFirstName(const QString &firstName);
    void setLastName(const QString &lastName);
    void setUsername(const QString &username);
    void setRole(int role);
    void setStatus(int status);
    void setGender(int gender);

Q_SIGNALS:
    void firstNameChanged();
    void lastNameChanged();
    void usernameChanged();
    void roleChanged();
    void statusChanged();
    void genderChanged();
    void fullNameChanged();

private:
    QString m_firstName;
    QString m_lastName;
    QString m_username;
    int m_role = 0;
    int m_status = 0;
    int m_gender = 0;
};
