#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtNumeric>

/// One class session (one meeting of a class at a date and time). Unset numbers are
/// not-a-number, unset integers 0, unset texts null.
class ClassSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(double classId READ classId WRITE setClassId NOTIFY classIdChanged)
    Q_PROPERTY(double mustBeginTime READ mustBeginTime WRITE setMustBeginTime NOTIFY mustBeginTimeChanged)
    Q_PROPERTY(double mustEndTime READ mustEndTime WRITE setMustEndTime NOTIFY mustEndTimeChanged)
    Q_PROPERTY(double beginTime READ beginTime WRITE setBeginTime NOTIFY beginTimeChanged)
    Q_PROPERTY(double endTime READ endTime WRITE setEndTime NOTIFY endTimeChanged)
    Q_PROPERTY(int type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(int status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(int weekNo READ weekNo WRITE setWeekNo NOTIFY weekNoChanged)
    Q_PROPERTY(int sessionNoInWeek READ sessionNoInWeek WRITE setSessionNoInWeek NOTIFY sessionNoInWeekChanged)
    Q_PROPERTY(QString datetime READ datetime WRITE setDatetime NOTIFY datetimeChanged)
    Q_PROPERTY(QString courseName READ courseName WRITE setCourseName NOTIFY courseNameChanged)
    Q_PROPERTY(QString courseCode READ courseCode WRITE setCourseCode NOTIFY courseCodeChanged)
    Q_PROPERTY(int groupNo READ groupNo WRITE setGroupNo NOTIFY groupNoChanged)
    Q_PROPERTY(QString repositoryPath READ repositoryPath WRITE setRepositoryPath NOTIFY repositoryPathChanged)

public:
    explicit ClassSession(QObject *parent = nullptr);
    /// Fills the session from the session service's row: endTime from "EndTime", type from "Type",
    /// datetime from "dateTime", courseCode and groupNo from the nested "classAdaptor". A member the
    /// row lacks leaves its property unset.
    explicit ClassSession(const QVariantMap &row, QObject *parent = nullptr);

    /// The session name: courseCode, "_", groupNo, "_", datetime. It names the session's shared
    /// objects, streams and recordings, so it is empty (no name) while courseCode is unset.
    Q_INVOKABLE QString getName() const;
    /// "week/session" for an ordinary session, "ج" and the session number for a compensatory one.
    Q_INVOKABLE QString toString() const;

    double id() const { return m_id; }
    double classId() const { return m_classId; }
    double mustBeginTime() const { return m_mustBeginTime; }
    double mustEndTime() const { return m_mustEndTime; }
    double beginTime() const { return m_beginTime; }
    double endTime() const { return m_endTime; }
    int type() const { return m_type; }
    int status() const { return m_status; }
    int weekNo() const { return m_weekNo; }
    int sessionNoInWeek() const { return m_sessionNoInWeek; }
    QString datetime() const { return m_datetime; }
    QString courseName() const { return m_courseName; }
    QString courseCode() const { return m_courseCode; }
    int groupNo() const { return m_groupNo; }
    QString repositoryPath() const { return m_repositoryPath; }

    void setId(double id);
    void setClassId(double classId);
    void setMustBeginTime(double mustBeginTime);
    void setMustEndTime(double mustEndTime);
    void setBeginTime(double beginTime);
    void setEndTime(double endTime);
    void setType(int type);
    void setStatus(int status);
    void setWeekNo(int weekNo);
    void setSessionNoInWeek(int sessionNoInWeek);
    void setDatetime(const QString &datetime);
    void setCourseName(const QString &courseName);
    void setCourseCode(const QString &courseCode);
    void setGroupNo(int groupNo);
    void setRepositoryPath(const QString &repositoryPath);

Q_SIGNALS:
    void idChanged();
    void classIdChanged();
    void mustBeginTimeChanged();
    void mustEndTimeChanged();
    void beginTimeChanged();
    void endTimeChanged();
    void typeChanged();
    void statusChanged();
    void weekNoChanged();
    void sessionNoInWeekChanged();
    void datetimeChanged();
    void courseNameChanged();
    void courseCodeChanged();
    void groupNoChanged();
    void repositoryPathChanged();

private:
    double m_id = qQNaN();
    double m_classId = qQNaN();
    double m_mustBeginTime = qQNaN();
    double m_mustEndTime = qQNaN();
    double m_beginTime = qQNaN();
    double m_endTime = qQNaN();
    int m_type = 0;
    int m_status = 0;
    int m_weekNo = 0;
    int m_sessionNoInWeek = 0;
    QString m_datetime;
    QString m_courseName;
    QString m_courseCode;
    int m_groupNo = 0;
    QString m_repositoryPath;
};
