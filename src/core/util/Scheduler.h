#pragma once

#include <QtGlobal>
#include <functional>

/// Timers, the millisecond clock and the random delays of the program go through this seam, so
/// tests run on a fake clock. The default is the real event loop.
class Scheduler
{
public:
    using Callback = std::function<void()>;

    virtual ~Scheduler() = default;

    /// The installed scheduler (the real one unless a test installed another).
    static Scheduler &instance();
    /// Installs a scheduler (not owned); nullptr goes back to the real one.
    static void install(Scheduler *scheduler);

    /// A monotonic millisecond clock.
    virtual qint64 nowMs() const = 0;
    /// A uniform random number in [0, 1).
    virtual double randomUnit() = 0;
    /// Starts a timer; returns its id (> 0).
    virtual int startTimer(int intervalMs, bool repeat, Callback callback) = 0;
    virtual void stopTimer(int id) = 0;

    /// Runs a call on a later turn of the event loop ("the next frame").
    void callLater(Callback callback) { startTimer(0, false, std::move(callback)); }
    /// A whole number of milliseconds drawn uniformly from [0, maxMs).
    int randomDelayMs(int maxMs);
};
