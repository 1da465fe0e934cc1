// Shared-object message decoding of arbitrary bytes: it must never crash, and whatever it accepts
// must write back to bytes that decode and write back to the same bytes again.
#include "protocol/rtmp/SharedObjectMessage.h"

#include <cstdint>
#include <cstdlib>

using namespace ozo::rtmp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    SharedObjectMessage::DecodeError error = SharedObjectMessage::DecodeError::None;
    const auto first = SharedObjectMessage::decode(input, &error);
    if (!first) {
        if (error == SharedObjectMessage::DecodeError::None)
            std::abort();
        return 0;
    }
    const QByteArray once = first->encode();
    if (once.isEmpty())
        std::abort(); // a decoded name or key always fits again
    const auto second = SharedObjectMessage::decode(once);
    if (!second)
        std::abort();
    if (second->encode() != once)
        std::abort();
    return 0;
}
