#pragma once

#include "core/seams/IMediaConnection.h"

#include <QTest>

#include <memory>

/// Makes a call the class server answers at once and waits for the answer. The server answers in
/// order, so by then every message it sent on that connection before has been handled: what would
/// come of an earlier report has come.
inline bool serverAnswersACall(IMediaConnection *connection, int timeoutMs)
{
    if (!connection)
        return false;
    auto answered = std::make_shared<bool>(false);
    const auto done = [answered](const QVariant &) { *answered = true; };
    connection->call(QStringLiteral("_checkbw"), {}, done, done);
    return QTest::qWaitFor([answered] { return *answered; }, timeoutMs);
}
