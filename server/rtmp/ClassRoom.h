#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>

namespace ozo::server {

/// The running state of one class session: its clock, which starts when the session first gets a
/// participant and stands once the class is finished, and how long each user has attended.
class ClassRoom
{
public:
    static constexpr int kClockRunning = 6;
    static constexpr int kClockPaused = 5;

    explicit ClassRoom(QString sessionName) : m_session(std::move(sessionName)) {}

    const QString &session() const { return m_session; }

    /// A participant came; the first one starts the clock.
    void join(const QString &username);
    /// A participant left after attending attendedMs in that connection.
    void leave(const QString &username, qint64 attendedMs);
    void finish();

    bool isFinished() const { return m_finished; }
    qint64 elapsedMs() const;
    /// 6 while the clock runs, 5 before it starts and after the class is finished.
    int clockStatus() const;
    /// What the user attended in earlier connections, plus currentMs of the present one.
    qint64 attendanceMs(const QString &username, qint64 currentMs) const;

private:
    QString m_session;
    QElapsedTimer m_clock;
    bool m_finished = false;
    qint64 m_finishedAtMs = 0;
    QHash<QString, qint64> m_attendedMs;
};

} // namespace ozo::server
