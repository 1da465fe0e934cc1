#pragma once

#include "core/vo/Institution.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtNumeric>
#include <QtQml/qqmlregistration.h>
#include <memory>

/// A participant as the web server's user service gives him. The password the server sends is
/// never kept: no member holds it and no record written from a User carries it.
class User : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("records come from the servers")
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY firstNameChanged)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY lastNameChanged)
    Q_PROPERTY(int role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(int gender READ gender WRITE setGender NOTIFY genderChanged)
    Q_PROPERTY(QString emailAddress READ emailAddress WRITE setEmailAddress NOTIFY emailAddressChanged)
    Q_PROPERTY(QString telNo READ telNo WRITE setTelNo NOTIFY telNoChanged)
    Q_PROPERTY(QString cellNo READ cellNo WRITE setCellNo NOTIFY cellNoChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(int status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(double institutionId READ institutionId WRITE setInstitutionId NOTIFY institutionIdChanged)
    Q_PROPERTY(QString institutionName READ institutionName WRITE setInstitutionName NOTIFY institutionNameChanged)
    Q_PROPERTY(QString latinFirstname READ latinFirstname WRITE setLatinFirstname NOTIFY latinFirstnameChanged)
    Q_PROPERTY(QString latinLastname READ latinLastname WRITE setLatinLastname NOTIFY latinLastnameChanged)
    Q_PROPERTY(QByteArray photo READ photo WRITE setPhoto NOTIFY photoChanged)
    Q_PROPERTY(QVariantList classes READ classes WRITE setClasses NOTIFY classesChanged STORED false)
    Q_PROPERTY(Institution *institution READ institution WRITE setInstitution NOTIFY institutionChanged STORED false)
    Q_PROPERTY(bool isSelected READ isSelected WRITE setIsSelected NOTIFY isSelectedChanged STORED false)
    Q_PROPERTY(QString fullName READ fullName NOTIFY fullNameChanged STORED false)
    Q_PROPERTY(QUrl smallIcon READ smallIcon NOTIFY smallIconChanged STORED false)
    Q_PROPERTY(QUrl largeIcon READ largeIcon NOTIFY largeIconChanged STORED false)

public:
    explicit User(QObject *parent = nullptr);
    /// Copies username, firstName, lastName, gender and role from the members of those names.
    explicit User(const QVariantMap &record, QObject *parent = nullptr);

    /// A new user filled through the setters from a plain record's members (username, names,
    /// role, gender, contact data, status, institution id and name, photo when it is bytes);
    /// nothing when record is not a record. Any password member is ignored.
    static std::unique_ptr<User> extractFromObject(const QVariant &record);

    /// Whether role is exactly STUDENT, TEACHER or ADMIN (a SUPERUSER is not an ADMIN here).
    Q_INVOKABLE bool isStudent() const;
    Q_INVOKABLE bool isTeacher() const;
    Q_INVOKABLE bool isAdmin() const;

    QString username() const { return m_username; }
    QString firstName() const { return m_firstName; }
    QString lastName() const;
    int role() const { return m_role; }
    int gender() const { return m_gender; }
    QString emailAddress() const { return m_emailAddress; }
    QString telNo() const { return m_telNo; }
    QString cellNo() const { return m_cellNo; }
    QString address() const { return m_address; }
    int status() const { return m_status; }
    double institutionId() const { return m_institutionId; }
    QString institutionName() const { return m_institutionName; }
    QString latinFirstname() const { return m_latinFirstname; }
    QString latinLastname() const { return m_latinLastname; }
    QByteArray photo() const { return m_photo; }
    QVariantList classes() const { return m_classes; }
    Institution *institution() const { return m_institution; }
    bool isSelected() const { return m_isSelected; }
    QString fullName() const;
    QUrl smallIcon() const { return m_smallIcon; }
    QUrl largeIcon() const { return m_largeIcon; }

    void setUsername(const QString &username);
    void setFirstName(const QString &firstName);
    void setLastName(const QString &lastName);
    void setRole(int role);
    void setGender(int gender);
    void setEmailAddress(const QString &emailAddress);
    void setTelNo(const QString &telNo);
    void setCellNo(const QString &cellNo);
    void setAddress(const QString &address);
    void setStatus(int status);
    void setInstitutionId(double institutionId);
    void setInstitutionName(const QString &institutionName);
    void setLatinFirstname(const QString &latinFirstname);
    void setLatinLastname(const QString &latinLastname);
    void setPhoto(const QByteArray &photo);
    void setClasses(const QVariantList &classes);
    void setInstitution(Institution *institution);
    void setIsSelected(bool isSelected);

Q_SIGNALS:
    void usernameChanged();
    void firstNameChanged();
    void lastNameChanged();
    void roleChanged();
    void genderChanged();
    void emailAddressChanged();
    void telNoChanged();
    void cellNoChanged();
    void addressChanged();
    void statusChanged();
    void institutionIdChanged();
    void institutionNameChanged();
    void latinFirstnameChanged();
    void latinLastnameChanged();
    void photoChanged();
    void classesChanged();
    void institutionChanged();
    void isSelectedChanged();
    void fullNameChanged();
    void smallIconChanged();
    void largeIconChanged();

private:
    void updateIcons();

    QPointer<Institution> m_institution;
    QUrl m_smallIcon;
    QUrl m_largeIcon;
    QString m_username;
    QString m_firstName;
    QString m_lastName;
    int m_role = 0;
    int m_gender = 0;
    QString m_emailAddress;
    QString m_telNo;
    QString m_cellNo;
    QString m_address;
    int m_status = 0;
    double m_institutionId = qQNaN();
    QString m_institutionName;
    QString m_latinFirstname;
    QString m_latinLastname;
    QByteArray m_photo;
    QVariantList m_classes;
    bool m_isSelected = false;
};
