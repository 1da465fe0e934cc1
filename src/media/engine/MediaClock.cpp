/*
 * Counts milliseconds from the first call, which starts the shared timer.
 */
#include "media/engine/MediaClock.h"

#include <QElapsedTimer>

qint64 MediaClock::nowMs()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}
