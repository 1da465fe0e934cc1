#pragma once

#include "core/platform/ILocalMessageBridge.h"

#include <QStringList>

/// A local message bridge that records what is sent, each message as "type" or "type|data".
/// Installs itself while alive.
class FakeLocalMessageBridge : public ILocalMessageBridge
{
public:
    FakeLocalMessageBridge() { ILocalMessageBridge::install(this); }
    ~FakeLocalMessageBridge() override { ILocalMessageBridge::install(nullptr); }

    void send(const QString &type, const QString &data = {}) override
    {
        messages << (data.isEmpty() ? type : type + QLatin1Char('|') + data);
    }

    /// The messages since the last call, in order.
    QStringList take()
    {
        QStringList out = messages;
        messages.clear();
        return out;
    }

    QStringList messages;
};
