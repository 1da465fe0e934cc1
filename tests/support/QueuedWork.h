#pragma once

#include <QTest>

#include <memory>

/// Makes a round trip through the worker thread of an object that has one (its afterQueuedWork)
/// and waits for it. The worker takes its work in order, so by then whatever was handed to it
/// before has been done and delivered: what would come of it has come.
template <typename Worked> inline bool workerCaughtUp(Worked &object, int timeoutMs = 5000)
{
    auto done = std::make_shared<bool>(false);
    object.afterQueuedWork([done] { *done = true; });
    return QTest::qWaitFor([done] { return *done; }, timeoutMs);
}
