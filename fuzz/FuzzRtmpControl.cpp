// Protocol control payloads: the u32 of Set Chunk Size, Abort, Acknowledgement and Window
// Acknowledgement Size, User Control events and Set Peer Bandwidth. Decoding must never crash, and
// what decodes must build a message that decodes to the same fields.
#include "protocol/rtmp/ControlMessages.h"

#include <cstdint>
#include <cstdlib>

using namespace ozo::rtmp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    if (const auto value = control::decodeU32(input)) {
        if (control::decodeU32(control::acknowledgement(*value).payload) != value)
            std::abort();
    } else if (input.size() >= 4) {
        std::abort(); // four bytes are always a u32
    }

    if (const auto event = control::decodeUserControl(input)) {
        const auto again = control::decodeUserControl(control::userControl(*event).payload);
        if (!again || !(*again == *event))
            std::abort();
    }

    if (const auto bandwidth = control::decodeSetPeerBandwidth(input)) {
        const auto again = control::decodeSetPeerBandwidth(
            control::setPeerBandwidth(bandwidth->windowBytes, bandwidth->limitType).payload);
        if (!again || again->windowBytes != bandwidth->windowBytes || again->limitType != bandwidth->limitType)
            std::abort();
    }
    return 0;
}
