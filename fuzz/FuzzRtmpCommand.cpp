// Command (type 20) and data (type 18) message payloads as the client and the server read them. It
// must never crash; whatever decodes must write back to bytes that decode and write back the same.
#include "protocol/rtmp/RtmpCommand.h"

#include <cstdint>
#include <cstdlib>

using namespace ozo::rtmp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    if (const auto command = RtmpCommand::decode(input)) {
        const QByteArray once = command->encode();
        const auto again = RtmpCommand::decode(once);
        if (!again || again->name != command->name || again->encode() != once)
            std::abort();
        // What the connection's callers read of an answer.
        command->info();
    }

    if (const auto values = decodeDataMessage(input)) {
        const QByteArray once = encodeDataMessage(*values);
        const auto again = decodeDataMessage(once);
        if (!again || again->size() != values->size() || encodeDataMessage(*again) != once)
            std::abort();
    }
    return 0;
}
