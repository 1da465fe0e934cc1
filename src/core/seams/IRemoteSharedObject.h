#pragma once

#include "core/eventmanager/SharedObjectSync.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>

class IEventLoader;

/// A remote shared object on the media-server connection, as the shared-state manager uses it.
class IRemoteSharedObject : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString name() const = 0;
    virtual bool isPersistent() const = 0;
    /// The receiver of methods the server calls on the object.
    virtual void setClient(IEventLoader *client) = 0;
    /// Starts using the object on the connection it was made on; the first report follows.
    virtual void connectObject() = 0;
    /// Stops using it; no more reports.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    /// The value the object holds under a slot name (invalid when the slot is absent).
    virtual QVariant slotValue(const QString &slot) const = 0;
    /// Sets a slot and marks it changed, so it is sent to the server.
    virtual void setSlotValue(const QString &slot, const QVariant &value) = 0;

Q_SIGNALS:
    /// A report of changed slots, in the server's order.
    void sync(const SharedObjectSyncList &entries);
};
