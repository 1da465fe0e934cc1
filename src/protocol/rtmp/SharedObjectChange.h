#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace ozo::rtmp {

/// One entry of a remote shared object's change report: a slot and what happened to it.
struct SharedObjectChange
{
    enum class Kind
    {
        Change = 1, ///< another member (or the server) set the slot
        Success,    ///< the server accepted our own change
        Reject,     ///< the server refused our change; the slot holds the server's value again
        Delete,     ///< the slot was removed
        Clear,      ///< every slot was dropped (the start of the first report); no name
    };

    Kind kind = Kind::Change;
    QString name;

    bool operator==(const SharedObjectChange &o) const { return kind == o.kind && name == o.name; }
};

using SharedObjectChangeList = QList<SharedObjectChange>;

} // namespace ozo::rtmp

Q_DECLARE_METATYPE(ozo::rtmp::SharedObjectChange)
