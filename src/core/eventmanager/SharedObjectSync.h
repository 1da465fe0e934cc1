#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

/// One entry of a shared object's change report.
struct SharedObjectSync
{
    /// What happened to the slot, as the media server reports it.
    enum class Kind
    {
        Change = 1, ///< another member (or the server) changed it
        Success,    ///< the server accepted our own write
        Reject,     ///< the server refused our write; the slot holds the server's value
        Delete,     ///< the slot was removed
        Clear,      ///< the object's slots were cleared (sent before the first full report)
    };
    Kind kind = Kind::Change;
    QString name;
};

using SharedObjectSyncList = QList<SharedObjectSync>;

Q_DECLARE_METATYPE(SharedObjectSync)
