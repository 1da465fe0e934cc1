#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace ozo::rtmp {

/// One RTMP message as the chunk layer carries it: what a ChunkReader delivers and a ChunkWriter sends.
struct RtmpMessage
{
    /// Message type ids.
    enum Type : quint8
    {
        SetChunkSize = 1,
        Abort = 2,
        Acknowledgement = 3,
        UserControl = 4,
        WindowAckSize = 5,
        SetPeerBandwidth = 6,
        Audio = 8,
        Video = 9,
        DataAmf3 = 15,
        SharedObjectAmf3 = 16,
        CommandAmf3 = 17,
        DataAmf0 = 18,
        SharedObjectAmf0 = 19,
        CommandAmf0 = 20,
        Aggregate = 22,
    };

    /// Chunk stream reserved for protocol control messages.
    static constexpr quint32 kControlChunkStream = 2;
    static constexpr quint32 kMinChunkStream = 2;
    static constexpr quint32 kMaxChunkStream = 65599;

    quint8 typeId = 0;
    quint32 streamId = 0; ///< message stream id (0 = the connection itself)
    quint32 timestampMs = 0;
    QByteArray payload;
    quint32 chunkStreamId = 3;

    bool operator==(const RtmpMessage &o) const
    {
        return typeId == o.typeId && streamId == o.streamId && timestampMs == o.timestampMs && payload == o.payload &&
               chunkStreamId == o.chunkStreamId;
    }
};

} // namespace ozo::rtmp
