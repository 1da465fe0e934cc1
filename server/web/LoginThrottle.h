#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace ozo::server {

/// Slows down password guessing: after a few failed logins of one user from one address, every
/// further attempt of that pair waits, twice as long after each failure, up to a ceiling. A
/// success, or a quiet spell, forgets the failures, so the real user is never locked out for good.
/// Attempts still being checked count as failures in waiting, so parallel guesses wait as well.
class LoginThrottle
{
public:
    /// Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;

    static constexpr int kFreeAttempts = 3;
    static constexpr qint64 kFirstDelayMs = 500;
    static constexpr qint64 kMaxDelayMs = 30000;
    /// Failures older than this are forgotten.
    static constexpr qint64 kForgetAfterMs = 15 * 60 * 1000;
    static constexpr int kMaxEntries = 10000;

    /// clock: the time source; by default a monotonic clock of this process.
    explicit LoginThrottle(Clock clock = {});

    static QString keyOf(const QString &username, const QString &address);

    /// An attempt begins: how long it must wait before its password is checked. Every begun attempt
    /// ends with failed() or succeeded().
    qint64 begin(const QString &key);
    void failed(const QString &key);
    void succeeded(const QString &key);

    /// The delay after that many failures (0 for the free ones).
    static qint64 delayAfter(int failures);
    int size() const { return int(m_entries.size()); }

private:
    struct Entry
    {
        int failures = 0;
        int pending = 0;
        qint64 lastFailureMs = 0;
    };

    void forgetOld(qint64 nowMs);

    Clock m_clock;
    QHash<QString, Entry> m_entries;
};

} // namespace ozo::server
