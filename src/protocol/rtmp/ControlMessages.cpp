/*
 * Encodes and decodes the payloads of RTMP control messages. The builders serialise their fields
 * big-endian and pass the bytes to controlMessage(), which sets the routing fields; the decoders
 * check the length before reading at fixed offsets and ignore surplus bytes. Nothing is kept
 * between calls, and sending or applying a result is left to the caller.
 */
#include "protocol/rtmp/ControlMessages.h"

#include "protocol/amf/BigEndian.h"

namespace ozo::rtmp::control {

namespace {
RtmpMessage controlMessage(quint8 type, QByteArray payload)
{
    RtmpMessage m;
    m.typeId = type;
    m.streamId = 0;
    // A constant timestamp never runs backwards, so after the first message ChunkWriter can use
    // compressed headers on this chunk stream, with delta 0.
    m.timestampMs = 0;
    m.chunkStreamId = RtmpMessage::kControlChunkStream;
    m.payload = std::move(payload);
    return m;
}

RtmpMessage u32Message(quint8 type, quint32 value)
{
    QByteArray p;
    wire::appendU32(p, value);
    return controlMessage(type, p);
}

const uchar *bytes(const QByteArray &a)
{
    return reinterpret_cast<const uchar *>(a.constData());
}
} // namespace

RtmpMessage setChunkSize(quint32 chunkSize)
{
    // The top bit of this field must be zero, so it is masked off: 0x80000080 is sent as 0x80.
    return u32Message(RtmpMessage::SetChunkSize, chunkSize & 0x7FFFFFFF);
}
RtmpMessage abortMessage(quint32 chunkStreamId)
{
    return u32Message(RtmpMessage::Abort, chunkStreamId);
}
RtmpMessage acknowledgement(quint32 sequenceNumber)
{
    return u32Message(RtmpMessage::Acknowledgement, sequenceNumber);
}
RtmpMessage windowAckSize(quint32 windowBytes)
{
    return u32Message(RtmpMessage::WindowAckSize, windowBytes);
}

RtmpMessage setPeerBandwidth(quint32 windowBytes, quint8 limitType)
{
    QByteArray p;
    wire::appendU32(p, windowBytes);
    wire::appendU8(p, limitType);
    return controlMessage(RtmpMessage::SetPeerBandwidth, p);
}

RtmpMessage userControl(const UserControlEvent &event)
{
    QByteArray p;
    wire::appendU16(p, event.type);
    wire::appendU32(p, event.value);
    // Only this event carries a second value, making its payload 2 + 4 + 4 = 10 bytes instead of
    // 6.
    if (event.type == UserControlEvent::SetBufferLength)
        wire::appendU32(p, event.bufferLengthMs);
    return controlMessage(RtmpMessage::UserControl, p);
}

std::optional<quint32> decodeU32(const QByteArray &payload)
{
    if (payload.size() < 4)
        return std::nullopt;
    return wire::readU32(bytes(payload));
}

std::optional<UserControlEvent> decodeUserControl(const QByteArray &payload)
{
    if (payload.size() < 6)
        return std::nullopt;
    UserControlEvent e;
    e.type = quint16(wire::readU16(bytes(payload)));
    e.value = wire::readU32(bytes(payload) + 2);
    if (e.type == UserControlEvent::SetBufferLength) {
        // The second check is needed because the 6 bytes tested above do not cover the buffer
        // length at offset 6.
        if (payload.size() < 10)
            return std::nullopt;
        e.bufferLengthMs = wire::readU32(bytes(payload) + 6);
    }
    return e;
}

std::optional<PeerBandwidth> decodeSetPeerBandwidth(const QByteArray &payload)
{
    if (payload.size() < 5)
        return std::nullopt;
    PeerBandwidth b;
    b.windowBytes = wire::readU32(bytes(payload));
    b.limitType = quint8(payload.at(4));
    return b;
}

} // namespace ozo::rtmp::control
