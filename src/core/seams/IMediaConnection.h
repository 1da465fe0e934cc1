#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <functional>

class IRemoteSharedObject;

/// The media-server connection as the shared-state manager and the areas use it: server calls and
/// remote shared objects at the connection's address.
class IMediaConnection : public QObject
{
    Q_OBJECT
public:
    using ResultHandler = std::function<void(const QVariant &result)>;
    using FaultHandler = std::function<void(const QVariant &info)>;

    using QObject::QObject;

    /// Calls a method on the server. With no handlers no answer is awaited.
    virtual void call(const QString &method, const QVariantList &args, ResultHandler onResult = {},
                      FaultHandler onFault = {}) = 0;
    /// Makes the named remote shared object on this connection; the caller owns it.
    virtual IRemoteSharedObject *createSharedObject(const QString &name, bool persistent) = 0;
    virtual bool isConnected() const = 0;

Q_SIGNALS:
    /// The connection reports that it connected.
    void connectedStatus();
    /// The connection reports that it closed.
    void closedStatus();
};
