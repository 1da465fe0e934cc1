#include "support/FakeScheduler.h"

FakeScheduler::FakeScheduler()
{
    Scheduler::install(this);
}

FakeScheduler::~FakeScheduler()
{
    Scheduler::install(nullptr);
}

double FakeScheduler::randomUnit()
{
    return m_random.isEmpty() ? 0.5 : m_random.takeFirst();
}

int FakeScheduler::startTimer(int intervalMs, bool repeat, Callback callback)
{
    const int id = m_nextId++;
    m_timers[id] = Pending{m_now + qMax(0, intervalMs), intervalMs, repeat, std::move(callback)};
    return id;
}

void FakeScheduler::stopTimer(int id)
{
    m_timers.erase(id);
}

int FakeScheduler::intervalOf(int id) const
{
    const auto it = m_timers.find(id);
    return it == m_timers.end() ? -1 : it->second.intervalMs;
}

void FakeScheduler::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    for (;;) {
        // The earliest due timer; ties go to the one started first.
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it->second.due <= target && (next == m_timers.end() || it->second.due < next->second.due))
                next = it;
        if (next == m_timers.end())
            break;
        m_now = next->second.due;
        const int id = next->first;
        Callback cb = next->second.callback;
        if (next->second.repeat)
            next->second.due = m_now + qMax(1, next->second.intervalMs);
        else
            m_timers.erase(next);
        cb();
        (void)id;
    }
    m_now = target;
}
