#pragma once

#include "protocol/rtmp/SharedObjectEvent.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace ozo::rtmp {

/// A shared-object message (type 19, AMF0): the object's name, version and persistence, then its
/// events. Decoding is total: every input gives a message or an error, and lengths are checked first.
struct SharedObjectMessage
{
    enum class DecodeError
    {
        None = 1,
        Truncated, ///< a length runs past the end of the message or of its event
        BadValue,  ///< an AMF0 value inside an event does not decode
    };

    /// The flags word of a persistent object, as servers send it.
    static constexpr quint32 kPersistentFlags = 2;

    QString name;
    quint32 version = 0;
    bool persistent = false;
    QList<SharedObjectEvent> events;

    /// Empty when the message cannot be written (a name or key longer than 65535 UTF-8 bytes).
    QByteArray encode() const;
    /// A change or request change carrying several slots in one event comes out as one event each.
    static std::optional<SharedObjectMessage> decode(const QByteArray &payload, DecodeError *error = nullptr);

    bool operator==(const SharedObjectMessage &o) const
    {
        return name == o.name && version == o.version && persistent == o.persistent && events == o.events;
    }
};

} // namespace ozo::rtmp
