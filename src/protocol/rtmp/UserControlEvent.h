#pragma once

#include <QtGlobal>

namespace ozo::rtmp {

/// A User Control message (type 4): an event type and its fields.
struct UserControlEvent
{
    enum Type : quint16
    {
        StreamBegin = 0,
        StreamEof = 1,
        StreamDry = 2,
        SetBufferLength = 3,
        StreamIsRecorded = 4,
        PingRequest = 6,
        PingResponse = 7,
    };

    quint16 type = StreamBegin;
    quint32 value = 0;          ///< the stream id, or the timestamp of a ping
    quint32 bufferLengthMs = 0; ///< SetBufferLength only

    bool operator==(const UserControlEvent &o) const
    {
        return type == o.type && value == o.value && bufferLengthMs == o.bufferLengthMs;
    }
};

} // namespace ozo::rtmp
