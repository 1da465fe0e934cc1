#include "core/util/Timer.h"

#include "core/util/Scheduler.h"

#include <QPointer>

Timer::Timer(QObject *parent) : QObject(parent) {}

Timer::Timer(int intervalMs, bool singleShot, QObject *parent)
    : QObject(parent), m_intervalMs(intervalMs), m_singleShot(singleShot)
{
}

Timer::~Timer()
{
    stop();
}

void Timer::setIntervalMs(int ms)
{
    m_intervalMs = ms;
    if (isActive())
        start();
}

void Timer::start()
{
    stop();
    QPointer<Timer> self(this);
    const bool singleShot = m_singleShot;
    m_id = Scheduler::instance().startTimer(m_intervalMs, !singleShot, [self, singleShot] {
        if (!self)
            return;
        if (singleShot)
            self->m_id = 0;
        Q_EMIT self->timeout();
    });
}

void Timer::start(int intervalMs)
{
    m_intervalMs = intervalMs;
    start();
}

void Timer::stop()
{
    if (m_id) {
        Scheduler::instance().stopTimer(m_id);
        m_id = 0;
    }
}
