#pragma once

#include "server/rtmp/SharedObjectClient.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ozo::server {

/// One remote shared object as the server keeps it: its slots in the order they were first written,
/// its version (raised by every accepted change) and the members that have it open.
struct StoredSharedObject
{
    QString name;
    QString session;
    bool persistent = true;
    quint32 version = 0;
    QStringList keys; ///< slot names, oldest first
    QHash<QString, QVariant> values;
    QList<SharedObjectClient::MemberId> members; ///< in the order they opened it

    bool has(const QString &key) const { return values.contains(key); }
    QVariant value(const QString &key) const { return values.value(key); }
    void set(const QString &key, const QVariant &value)
    {
        if (!values.contains(key))
            keys.append(key);
        values.insert(key, value);
    }
    void remove(const QString &key)
    {
        if (values.remove(key))
            keys.removeOne(key);
    }
    /// The area part of the name: what follows the session name and "_".
    QString area() const { return name.mid(session.size() + 1); }
};

} // namespace ozo::server
