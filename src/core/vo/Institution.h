#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtNumeric>

/// An institution's record; the type of a User's institution.
class Institution : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(int maxUsers READ maxUsers WRITE setMaxUsers NOTIFY maxUsersChanged)
    Q_PROPERTY(
        int maxConcurrentUsers READ maxConcurrentUsers WRITE setMaxConcurrentUsers NOTIFY maxConcurrentUsersChanged)
    Q_PROPERTY(int hourPerUserMonth READ hourPerUserMonth WRITE setHourPerUserMonth NOTIFY hourPerUserMonthChanged)
    Q_PROPERTY(bool cameraAccess READ cameraAccess WRITE setCameraAccess NOTIFY cameraAccessChanged)
    Q_PROPERTY(QString repositoryPath READ repositoryPath WRITE setRepositoryPath NOTIFY repositoryPathChanged)
    Q_PROPERTY(QByteArray logo READ logo WRITE setLogo NOTIFY logoChanged)
    Q_PROPERTY(QVariantList departments READ departments WRITE setDepartments NOTIFY departmentsChanged STORED false)
    Q_PROPERTY(QVariantList semesters READ semesters WRITE setSemesters NOTIFY semestersChanged STORED false)
    Q_PROPERTY(QVariantList users READ users WRITE setUsers NOTIFY usersChanged STORED false)
    Q_PROPERTY(QVariantList courses READ courses WRITE setCourses NOTIFY coursesChanged STORED false)
    Q_PROPERTY(QVariantList classes READ classes WRITE setClasses NOTIFY classesChanged STORED false)

public:
    explicit Institution(QObject *parent = nullptr);

    double id() const { return m_id; }
    QString name() const { return m_name; }
    int status() const { return m_status; }
    int maxUsers() const { return m_maxUsers; }
    int maxConcurrentUsers() const { return m_maxConcurrentUsers; }
    int hourPerUserMonth() const { return m_hourPerUserMonth; }
    bool cameraAccess() const { return m_cameraAccess; }
    QString repositoryPath() const { return m_repositoryPath; }
    QByteArray logo() const { return m_logo; }
    QVariantList departments() const { return m_departments; }
    QVariantList semesters() const { return m_semesters; }
    QVariantList users() const { return m_users; }
    QVariantList courses() const { return m_courses; }
    QVariantList classes() const { return m_classes; }

    void setId(double id);
    void setName(const QString &name);
    void setStatus(int status);
    void setMaxUsers(int maxUsers);
    void setMaxConcurrentUsers(int maxConcurrentUsers);
    void setHourPerUserMonth(int hourPerUserMonth);
    void setCameraAccess(bool cameraAccess);
    void setRepositoryPath(const QString &repositoryPath);
    void setLogo(const QByteArray &logo);
    void setDepartments(const QVariantList &departments);
    void setSemesters(const QVariantList &semesters);
    void setUsers(const QVariantList &users);
    void setCourses(const QVariantList &courses);
    void setClasses(const QVariantList &classes);

Q_SIGNALS:
    void idChanged();
    void nameChanged();
    void statusChanged();
    void maxUsersChanged();
    void maxConcurrentUsersChanged();
    void hourPerUserMonthChanged();
    void cameraAccessChanged();
    void repositoryPathChanged();
    void logoChanged();
    void departmentsChanged();
    void semestersChanged();
    void usersChanged();
    void coursesChanged();
    void classesChanged();

private:
    double m_id = qQNaN();
    QString m_name;
    int m_status = 0;
    int m_maxUsers = 0;
    int m_maxConcurrentUsers = 0;
    int m_hourPerUserMonth = 0;
    bool m_cameraAccess = false;
    QString m_repositoryPath;
    QByteArray m_logo;
    QVariantList m_departments;
    QVariantList m_semesters;
    QVariantList m_users;
    QVariantList m_courses;
    QVariantList m_classes;
};
