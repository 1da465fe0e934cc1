/*
 * Stands in for a connection object that the code under test creates itself, with the test finding
 * it through the static list of living instances. Connecting and closing are only recorded and
 * change no state. The test sets up by hand and sends status changes with report(), which are
 * independent of each other. Calls from the server run through the handlers registered by method
 * name.
 */
#pragma once

#include "live/connection/net/INetConnection.h"
#include "support/FakeMediaConnection.h"

#include <QHash>

/// A connection object that records what it was asked and lets a test push the server's side.
class FakeNetConnection : public INetConnection
{
    Q_OBJECT
public:
    // Holds living instances in order of creation; the destructor takes each one out, so no entry
    // dangles.
    static inline QList<FakeNetConnection *> made;

    FakeNetConnection() { made.append(this); }
    ~FakeNetConnection() override { made.removeAll(this); }

    void connectTo(const QString &uri, const QVariantList &arguments) override
    {
        connectedUri = uri;
        connectArguments = arguments;
        ++connectCalls;
    }
    void close() override { ++closeCalls; }
    void setServerCallHandler(const QString &method, ServerCallHandler handler) override
    {
        handlers.insert(method, std::move(handler));
    }
    QString uri() const override { return connectedUri; }
    void call(const QString &method, const QVariantList &args, ResultHandler onResult = {},
              FaultHandler onFault = {}) override
    {
        calls.append({method, args});
        // Neither handler is kept, so a call made here is recorded but gets no answer.
        Q_UNUSED(onResult);
        Q_UNUSED(onFault);
    }
    IRemoteSharedObject *createSharedObject(const QString &name, bool persistent) override
    {
        return new FakeSharedObject(nullptr, name, persistent);
    }
    bool isConnected() const override { return up; }

    /// The server's side.
    void report(Status status) { Q_EMIT statusReport(status, {}); }
    QVariant serverCalls(const QString &method, const QVariantList &args)
    {
        // A method without a registered handler gives an invalid QVariant.
        return handlers.contains(method) ? handlers.value(method)(args) : QVariant();
    }

    QString connectedUri;
    QVariantList connectArguments;
    int connectCalls = 0;
    int closeCalls = 0;
    bool up = false;
    QList<QPair<QString, QVariantList>> calls;
    QHash<QString, ServerCallHandler> handlers;
};
