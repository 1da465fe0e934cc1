#pragma once

#include "core/seams/IMediaConnection.h"
#include "core/seams/IRemoteSharedObject.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariantMap>

class FakeMediaConnection;

/// An in-process remote shared object: records what the client writes and lets a test push the
/// server's reports.
class FakeSharedObject : public IRemoteSharedObject
{
    Q_OBJECT
public:
    FakeSharedObject(FakeMediaConnection *connection, const QString &name, bool persistent);
    ~FakeSharedObject() override;

    QString name() const override { return m_name; }
    bool isPersistent() const override { return m_persistent; }
    void setClient(IEventLoader *client) override { m_client = client; }
    IEventLoader *client() const { return m_client; }
    void connectObject() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    QVariant slotValue(const QString &slot) const override { return m_slots.value(slot); }
    void setSlotValue(const QString &slot, const QVariant &value) override;

    /// What the client wrote, in order: slot and value.
    QList<QPair<QString, QVariant>> writes;
    int connectCount = 0;
    int closeCount = 0;

    /// The server's side: set a slot without reporting it.
    void serverSet(const QString &slot, const QVariant &value) { m_slots.insert(slot, value); }
    void serverRemove(const QString &slot) { m_slots.remove(slot); }
    /// Pushes a report as the server would.
    void report(const SharedObjectSyncList &entries) { Q_EMIT sync(entries); }

private:
    QPointer<FakeMediaConnection> m_connection;
    QString m_name;
    bool m_persistent = true;
    IEventLoader *m_client = nullptr;
    bool m_open = false;
    QVariantMap m_slots;
};

/// An in-process media-server connection: records calls, lets a test answer them, and hands out
/// FakeSharedObjects.
class FakeMediaConnection : public IMediaConnection
{
    Q_OBJECT
public:
    struct Call
    {
        QString method;
        QVariantList args;
        ResultHandler onResult;
        FaultHandler onFault;
    };

    explicit FakeMediaConnection(QObject *parent = nullptr);
    /// Makes this the connection the core finds; undone in the destructor.
    void install();
    ~FakeMediaConnection() override;

    void call(const QString &method, const QVariantList &args, ResultHandler onResult = {},
              FaultHandler onFault = {}) override;
    IRemoteSharedObject *createSharedObject(const QString &name, bool persistent) override;
    bool isConnected() const override { return m_connected; }

    QList<Call> calls;
    /// Every object made, by creation order (destroyed ones become null).
    QList<QPointer<FakeSharedObject>> objects;
    FakeSharedObject *lastObject() const { return objects.isEmpty() ? nullptr : objects.last().data(); }

    /// Answers call i with success or failure.
    void answer(int i, const QVariant &result = true);
    void fail(int i, const QVariant &info = {});
    void setConnected(bool connected);

private:
    bool m_connected = true;
    bool m_installed = false;
};
