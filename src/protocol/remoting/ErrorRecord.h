#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace ozo::remoting {

/// Why a call failed: the gateway's error record, or one the client makes for a time-out
/// ("client.timeout") or a failed transport ("client.transport"). A typed object under
/// ErrorRecordAlias on the wire.
struct ErrorRecord
{
    QString message;
    QString exceptionType;
    QString stacktrace;

    bool operator==(const ErrorRecord &o) const
    {
        return message == o.message && exceptionType == o.exceptionType && stacktrace == o.stacktrace;
    }

    /// From the typed object's members; a member that is no text is empty.
    static ErrorRecord fromFields(const QVariantMap &fields);
    QVariantMap toFields() const;
};

} // namespace ozo::remoting

Q_DECLARE_METATYPE(ozo::remoting::ErrorRecord)
