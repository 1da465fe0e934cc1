#pragma once

#include "protocol/rtmp/RtmpMessage.h"

#include <QByteArray>

#include <unordered_map>

namespace ozo::rtmp {

/// Turns messages into chunks for either end: picks the smallest header the receiver can expand
/// unambiguously and splits payloads at the outgoing chunk size.
class ChunkWriter
{
public:
    static constexpr quint32 kMaxMessageBytes = 0xFFFFFF;

    explicit ChunkWriter(quint32 chunkSize = 128) : m_chunkSize(chunkSize) {}

    /// Takes effect for the next message; the Set Chunk Size message itself is the caller's to
    /// send first. Sizes outside 1..0x7FFFFFFF are refused.
    bool setChunkSize(quint32 chunkSize);
    quint32 chunkSize() const { return m_chunkSize; }

    /// Appends the chunks of one message to out. Refuses (returns false, writes nothing) a chunk
    /// stream id outside 2..65599 or a payload longer than the 24-bit length field.
    bool write(const RtmpMessage &message, QByteArray *out);
    QByteArray write(const RtmpMessage &message);

    /// Forgets the header state of every chunk stream, so each next message starts with a full header.
    void reset() { m_streams.clear(); }

private:
    struct StreamState
    {
        quint32 timestampMs = 0;
        quint32 deltaMs = 0;
        quint32 length = 0;
        quint32 streamId = 0;
        quint32 extendedValue = 0;
        quint8 typeId = 0;
        bool deltaKnown = false; // set by a type 1 or 2 header
        bool extended = false;
    };

    quint32 m_chunkSize;
    std::unordered_map<quint32, StreamState> m_streams;
};

} // namespace ozo::rtmp
