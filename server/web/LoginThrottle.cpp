#include "server/web/LoginThrottle.h"

#include <QElapsedTimer>

#include <memory>

namespace ozo::server {

LoginThrottle::LoginThrottle(Clock clock) : m_clock(std::move(clock))
{
    if (!m_clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
}

QString LoginThrottle::keyOf(const QString &username, const QString &address)
{
    return username + QLatin1Char('\n') + address;
}

qint64 LoginThrottle::delayAfter(int failures)
{
    if (failures < kFreeAttempts)
        return 0;
    const int doublings = failures - kFreeAttempts;
    if (doublings >= 16)
        return kMaxDelayMs;
    return qMin(kFirstDelayMs << doublings, kMaxDelayMs);
}

void LoginThrottle::forgetOld(qint64 nowMs)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->pending == 0 && nowMs - it->lastFailureMs >= kForgetAfterMs)
            it = m_entries.erase(it);
        else
            ++it;
    }
}

qint64 LoginThrottle::begin(const QString &key)
{
    const qint64 now = m_clock();
    auto it = m_entries.find(key);
    if (it != m_entries.end() && it->pending == 0 && now - it->lastFailureMs >= kForgetAfterMs) {
        m_entries.erase(it);
        it = m_entries.end();
    }
    if (it == m_entries.end()) {
        if (m_entries.size() >= kMaxEntries)
            forgetOld(now);
        if (m_entries.size() >= kMaxEntries) {
            // Full of fresh failures: the one failed longest ago gives way.
            auto oldest = m_entries.end();
            for (auto e = m_entries.begin(); e != m_entries.end(); ++e) {
                if (e->pending == 0 && (oldest == m_entries.end() || e->lastFailureMs < oldest->lastFailureMs))
                    oldest = e;
            }
            if (oldest != m_entries.end())
                m_entries.erase(oldest);
        }
        it = m_entries.insert(key, Entry{});
    }
    const int counted = it->failures + it->pending;
    ++it->pending;
    if (counted < kFreeAttempts)
        return 0;
    // The wait runs from the last failure, or from now for attempts that wait on others.
    const qint64 from = it->pending > 1 ? now : it->lastFailureMs;
    return qMax<qint64>(0, from + delayAfter(counted) - now);
}

void LoginThrottle::failed(const QString &key)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return;
    it->pending = qMax(0, it->pending - 1);
    ++it->failures;
    it->lastFailureMs = m_clock();
}

void LoginThrottle::succeeded(const QString &key)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return;
    it->pending = qMax(0, it->pending - 1);
    it->failures = 0;
    if (it->pending == 0)
        m_entries.erase(it);
}

} // namespace ozo::server
