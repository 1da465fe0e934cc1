#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>

/// Calls done on home's thread once worker's thread has handled every event posted to worker
/// before this call, and what it sent home before has been delivered: both threads take their
/// events in order. Without a worker, done comes on a later turn of home's loop.
inline void afterWorkerQueue(QObject *worker, QObject *home, std::function<void()> done)
{
    if (!worker) {
        QMetaObject::invokeMethod(home, std::move(done), Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(
        worker,
        [home, done = std::move(done)]() mutable {
            QMetaObject::invokeMethod(home, std::move(done), Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
