#pragma once

#include "protocol/rtmp/RtmpMessage.h"
#include "protocol/rtmp/UserControlEvent.h"

#include <optional>

// Protocol control messages 1-6: building them (on chunk stream 2, message stream 0) and reading
// their payloads. Decoders return nothing for a payload too short for its fields.
namespace ozo::rtmp::control {

/// Set Peer Bandwidth limit types.
enum LimitType : quint8
{
    LimitHard = 0,
    LimitSoft = 1,
    LimitDynamic = 2
};

RtmpMessage setChunkSize(quint32 chunkSize);
RtmpMessage abortMessage(quint32 chunkStreamId);
RtmpMessage acknowledgement(quint32 sequenceNumber);
RtmpMessage userControl(const UserControlEvent &event);
RtmpMessage windowAckSize(quint32 windowBytes);
RtmpMessage setPeerBandwidth(quint32 windowBytes, quint8 limitType);

/// The u32 of Set Chunk Size, Abort, Acknowledgement and Window Acknowledgement Size.
std::optional<quint32> decodeU32(const QByteArray &payload);
std::optional<UserControlEvent> decodeUserControl(const QByteArray &payload);
/// The fields of Set Peer Bandwidth.
struct PeerBandwidth
{
    quint32 windowBytes = 0;
    quint8 limitType = LimitHard;
};
std::optional<PeerBandwidth> decodeSetPeerBandwidth(const QByteArray &payload);

} // namespace ozo::rtmp::control
