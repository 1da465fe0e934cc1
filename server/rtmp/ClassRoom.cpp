/*
 * Keeps the time of one class: join() starts the clock once, finish() freezes it for good, and
 * leave() adds up a user's time over several connections.
 */
#include "server/rtmp/ClassRoom.h"

namespace ozo::server {

void ClassRoom::join(const QString &username)
{
    Q_UNUSED(username)
    if (!m_clock.isValid() && !m_finished)
        m_clock.start();
}

void ClassRoom::leave(const QString &username, qint64 attendedMs)
{
    m_attendedMs[username] += qMax<qint64>(0, attendedMs);
}

void ClassRoom::finish()
{
    if (m_finished)
        return;
    // Must be read before m_finished is set: after that elapsedMs() returns m_finishedAtMs itself,
    // still 0.
    m_finishedAtMs = elapsedMs();
    m_finished = true;
}

qint64 ClassRoom::elapsedMs() const
{
    if (m_finished)
        return m_finishedAtMs;
    return m_clock.isValid() ? m_clock.elapsed() : 0;
}

int ClassRoom::clockStatus() const
{
    return !m_finished && m_clock.isValid() ? kClockRunning : kClockPaused;
}

qint64 ClassRoom::attendanceMs(const QString &username, qint64 currentMs) const
{
    return m_attendedMs.value(username) + qMax<qint64>(0, currentMs);
}

} // namespace ozo::server
