/*
 * Plays the media server in memory: calls are stored with their handlers, and nothing is answered
 * until the test calls answer() or fail() with the index of a call. Shared objects keep their
 * slots locally and report nothing by themselves when written. Once installed, the connection is
 * what the provider hands out until it is destroyed.
 */
#include "support/FakeMediaConnection.h"
#include "core/seams/MediaConnectionProvider.h"

FakeSharedObject::FakeSharedObject(FakeMediaConnection *connection, const QString &name, bool persistent)
    : m_connection(connection), m_name(name), m_persistent(persistent)
{
}

FakeSharedObject::~FakeSharedObject() = default;

void FakeSharedObject::connectObject()
{
    m_open = true;
    ++connectCount;
}

void FakeSharedObject::close()
{
    m_open = false;
    ++closeCount;
}

void FakeSharedObject::setSlotValue(const QString &slot, const QVariant &value)
{
    writes.append({slot, value});
    m_slots.insert(slot, value);
}

FakeMediaConnection::FakeMediaConnection(QObject *parent) : IMediaConnection(parent) {}

void FakeMediaConnection::install()
{
    QPointer<FakeMediaConnection> self(this);
    // The guarded pointer makes the provider return null rather than a dangling pointer once this
    // object is gone.
    MediaConnectionProvider::install([self]() -> IMediaConnection * { return self.data(); });
    m_installed = true;
}

FakeMediaConnection::~FakeMediaConnection()
{
    // A connection that was never installed must leave the provider alone, since another one may
    // be in place.
    if (m_installed)
        MediaConnectionProvider::install({});
}

void FakeMediaConnection::call(const QString &method, const QVariantList &args, ResultHandler onResult,
                               FaultHandler onFault)
{
    calls.append(Call{method, args, std::move(onResult), std::move(onFault)});
}

IRemoteSharedObject *FakeMediaConnection::createSharedObject(const QString &name, bool persistent)
{
    auto *o = new FakeSharedObject(this, name, persistent);
    objects.append(o);
    return o;
}

void FakeMediaConnection::answer(int i, const QVariant &result)
{
    // value() yields an empty Call for an index out of range, so a bad index or a call without a
    // handler does nothing.
    if (calls.value(i).onResult)
        calls[i].onResult(result);
}

void FakeMediaConnection::fail(int i, const QVariant &info)
{
    if (calls.value(i).onFault)
        calls[i].onFault(info);
}

void FakeMediaConnection::setConnected(bool connected)
{
    m_connected = connected;
    if (connected)
        Q_EMIT connectedStatus();
    else
        Q_EMIT closedStatus();
}
