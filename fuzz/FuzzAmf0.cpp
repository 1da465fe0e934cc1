// AMF0 decoding of arbitrary bytes: it must never crash, and whatever it accepts must write back to
// bytes that decode to exactly the same values (a byte array stays a byte array) and write back to
// the same bytes again.
#include "SameAmfValue.h"
#include "protocol/amf/Amf0.h"

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <cstdlib>

using namespace ozo::amf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // A smaller expansion bound than the default keeps each run quick; the checks are the same.
    DecodeLimits limits;
    limits.maxExpandedBytes = 4 * 1024 * 1024;
    Amf0Reader reader(input, limits);
    const QVariantList values = reader.readAll();
    if (reader.hasError())
        return 0;

    Amf0Writer writer;
    writer.writeAll(values);
    // Only a key that UTF-8 repair made longer than 65535 bytes cannot be written back.
    if (writer.hasError())
        return 0;
    const QByteArray encoded = writer.take();

    Amf0Reader again(encoded, ozo::fuzz::readBackLimits());
    const QVariantList decoded = again.readAll();
    if (again.hasError() || !again.atEnd())
        std::abort();
    if (!ozo::fuzz::sameAmfValues(values, decoded, nullptr))
        std::abort();
    if (encodeAmf0(decoded) != encoded)
        std::abort();
    return 0;
}
