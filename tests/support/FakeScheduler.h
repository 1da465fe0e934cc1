#pragma once

#include "core/util/Scheduler.h"

#include <QList>
#include <map>

/// A scheduler on a fake clock: time moves only through advance(), and random numbers come from a
/// script (0.5 when the script is empty). Installs itself while alive.
class FakeScheduler : public Scheduler
{
public:
    FakeScheduler();
    ~FakeScheduler() override;

    qint64 nowMs() const override { return m_now; }
    double randomUnit() override;
    int startTimer(int intervalMs, bool repeat, Callback callback) override;
    void stopTimer(int id) override;

    /// Moves the clock forward, firing every due timer in time order.
    void advance(qint64 ms);
    /// Random numbers to hand out next, in order.
    void scriptRandom(const QList<double> &values) { m_random = values; }
    int activeTimers() const { return int(m_timers.size()); }
    /// The interval of a running timer, or -1.
    int intervalOf(int id) const;
    /// The id of the most recently started timer.
    int lastTimerId() const { return m_nextId - 1; }

private:
    struct Pending
    {
        qint64 due = 0;
        int intervalMs = 0;
        bool repeat = false;
        Callback callback;
    };
    std::map<int, Pending> m_timers;
    qint64 m_now = 0;
    int m_nextId = 1;
    QList<double> m_random;
};
