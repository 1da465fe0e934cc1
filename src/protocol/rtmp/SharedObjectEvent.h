#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace ozo::rtmp {

/// One event of a shared-object message. Which fields carry meaning depends on the type.
struct SharedObjectEvent
{
    enum Type : quint8
    {
        Use = 1,
        Release = 2,
        RequestChange = 3,
        Change = 4,
        Success = 5,
        SendMessage = 6,
        Status = 7,
        Clear = 8,
        Remove = 9,
        RequestRemove = 10,
        UseSuccess = 11,
    };

    quint8 type = Use;
    /// The slot name (request change, change, success, remove, request remove), the method name
    /// (send message) or the status code (status).
    QString key;
    QVariant value;         ///< the slot value (request change, change)
    QVariantList arguments; ///< the method arguments (send message)
    QString level;          ///< the status level (status)
    QByteArray body;        ///< the undecoded body of an event type this codec does not know

    static SharedObjectEvent change(Type type, const QString &key, const QVariant &value)
    {
        SharedObjectEvent e;
        e.type = type;
        e.key = key;
        e.value = value;
        return e;
    }

    bool operator==(const SharedObjectEvent &o) const
    {
        return type == o.type && key == o.key && value == o.value && arguments == o.arguments && level == o.level &&
               body == o.body;
    }
};

} // namespace ozo::rtmp
