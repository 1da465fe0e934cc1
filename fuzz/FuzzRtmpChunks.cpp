// The chunk reader on arbitrary bytes, delivered in slices of arbitrary size: it must never crash or
// hold more than its bounds, and every message it accepts must survive a write and a second read.
#include "protocol/rtmp/ChunkReader.h"
#include "protocol/rtmp/ChunkWriter.h"
#include "protocol/rtmp/ControlMessages.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace ozo::rtmp;

namespace {

ChunkReader::Limits fuzzLimits()
{
    ChunkReader::Limits limits;
    limits.maxMessageBytes = 1 << 20;
    limits.maxBufferedBytes = 4 << 20;
    return limits;
}

bool sameMessage(const RtmpMessage &a, const RtmpMessage &b)
{
    return a.typeId == b.typeId && a.streamId == b.streamId && a.timestampMs == b.timestampMs &&
           a.chunkStreamId == b.chunkStreamId && a.payload == b.payload;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes seed the slice sizes; the rest is the chunk stream.
    uint32_t seed = uint32_t(data[0]) | (uint32_t(data[1]) << 8);
    data += 2;
    size -= 2;

    const ChunkReader::Limits limits = fuzzLimits();
    ChunkReader reader(limits);
    std::vector<RtmpMessage> messages;
    size_t at = 0;
    RtmpMessage m;
    while (at < size) {
        seed = seed * 1103515245u + 12345u;
        size_t slice = 1 + (seed >> 16) % 97;
        if (slice > size - at)
            slice = size - at;
        reader.feed(reinterpret_cast<const char *>(data + at), qsizetype(slice));
        at += slice;
        while (reader.readMessage(&m))
            messages.push_back(m);
        if (reader.bufferedBytes() > limits.maxBufferedBytes || reader.bufferedBytes() < 0)
            std::abort();
    }

    // Write back what was read, switching chunk size where the stream did, and read it again.
    ChunkWriter writer;
    QByteArray bytes;
    for (const RtmpMessage &msg : messages) {
        if (!writer.write(msg, &bytes))
            std::abort();
        if (msg.typeId == RtmpMessage::SetChunkSize) {
            if (!writer.setChunkSize(control::decodeU32(msg.payload).value_or(0)))
                std::abort();
        }
    }
    ChunkReader again(limits);
    again.feed(bytes);
    size_t i = 0;
    while (again.readMessage(&m)) {
        if (i >= messages.size() || !sameMessage(m, messages[i]))
            std::abort();
        ++i;
    }
    if (again.hasError() || i != messages.size())
        std::abort();
    return 0;
}
