#include "core/util/Scheduler.h"

#include "core/util/HookSlot.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QTimer>

#include <cmath>

namespace {

/// The event loop's timers and the system's random source.
class RealScheduler final : public Scheduler
{
public:
    RealScheduler() { m_clock.start(); }

    qint64 nowMs() const override { return m_clock.elapsed(); }
    double randomUnit() override { return QRandomGenerator::global()->generateDouble(); }

    int startTimer(int intervalMs, bool repeat, Callback callback) override
    {
        const int id = m_nextId++;
        auto *timer = new QTimer;
        timer->setInterval(intervalMs);
        timer->setSingleShot(!repeat);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, repeat, cb = std::move(callback)] {
            if (!repeat)
                stopTimer(id);
            // The timer may be stopped by the callback; cb lives in the lambda owned by the timer,
            // which stopTimer only deletes later.
            cb();
        });
        m_timers.insert(id, timer);
        timer->start();
        return id;
    }

    void stopTimer(int id) override
    {
        if (QTimer *timer = m_timers.take(id)) {
            timer->stop();
            timer->deleteLater();
        }
    }

private:
    QElapsedTimer m_clock;
    QHash<int, QTimer *> m_timers;
    int m_nextId = 1;
};

RealScheduler &realScheduler()
{
    static RealScheduler *s = new RealScheduler; // lives for the run
    return *s;
}

Scheduler *&installed()
{
    static HookSlot<Scheduler *> slot;
    return slot.value();
}

} // namespace

Scheduler &Scheduler::instance()
{
    return installed() ? *installed() : realScheduler();
}

void Scheduler::install(Scheduler *scheduler)
{
    installed() = scheduler;
}

int Scheduler::randomDelayMs(int maxMs)
{
    if (maxMs <= 0)
        return 0;
    const int v = int(std::floor(randomUnit() * maxMs));
    return qBound(0, v, maxMs - 1);
}
