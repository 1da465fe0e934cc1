#pragma once

#include <QString>
#include <QVariant>

namespace ozo::server {

struct StoredSharedObject;

/// Told of every slot change the store accepts, the server's own writes included, after the
/// object holds it. A removed slot comes with an invalid value; an object that goes (a transient
/// one with its last member) reports each of its slots as removed first.
class SharedObjectObserver
{
public:
    virtual ~SharedObjectObserver() = default;
    virtual void slotChanged(const StoredSharedObject &object, const QString &key, const QVariant &value) = 0;
};

} // namespace ozo::server
