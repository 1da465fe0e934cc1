#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ozo::server {

/// A class session of the seed, with its members. `status` changes while the server runs (a
/// finished class), so the web side reads the same record the media side updates.
struct SeedClassSession
{
    /// Session states as the client's records number them.
    static constexpr int kRunning = 2;
    static constexpr int kFinished = 3;

    double id = 0;
    double classId = 0;
    QString courseCode;
    QString courseName;
    int groupNo = 0;
    QString dateTime; ///< the date-time text that ends the session name
    int status = 0;
    int type = 0;
    int weekNo = 0;
    int sessionNoInWeek = 0;
    QStringList teachers; ///< user names
    QStringList students; ///< user names
    QString repositoryPath;
    QDateTime mustBeginTime;
    QDateTime mustEndTime;
    QDateTime beginTime; ///< null while unset
    QDateTime endTime;   ///< null while unset

    /// The session name every client uses: course code, "_", group number, "_", date-time text.
    QString name() const
    {
        return courseCode + QLatin1Char('_') + QString::number(groupNo) + QLatin1Char('_') + dateTime;
    }
    bool isTeacher(const QString &username) const { return teachers.contains(username); }
    bool isMember(const QString &username) const { return teachers.contains(username) || students.contains(username); }
    bool isRunning() const { return status == kRunning; }
};

} // namespace ozo::server
