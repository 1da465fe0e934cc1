// AMF0 decoding of arbitrary bytes: it must never crash, and whatever it accepts must write back to
// bytes that decode to the same values and write back to the same bytes again. A byte array (which
// only AMF3 behind the AVM+ marker has) writes back as a string of its bytes.
#include "SameAmfValue.h"
#include "protocol/amf/Amf0.h"

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <cstdlib>
#include <optional>

using namespace ozo::amf;

namespace {

// A byte array writes back as a string of its bytes.
std::optional<bool> sameBytesAsText(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QString)
        return QString::fromUtf8(a.toByteArray()) == b.toString();
    return std::nullopt;
}

bool containsBytes(const QVariant &v);

bool containsBytes(const QVariantMap &m)
{
    for (const QVariant &item : m) {
        if (containsBytes(item))
            return true;
    }
    return false;
}

bool containsBytes(const QVariant &v)
{
    const int type = v.typeId();
    if (type == QMetaType::QByteArray)
        return true;
    if (type == QMetaType::QVariantMap)
        return containsBytes(*static_cast<const QVariantMap *>(v.constData()));
    if (type == QMetaType::QVariantList) {
        for (const QVariant &item : *static_cast<const QVariantList *>(v.constData())) {
            if (containsBytes(item))
                return true;
        }
        return false;
    }
    if (type == qMetaTypeId<EcmaArray>())
        return containsBytes(static_cast<const EcmaArray *>(v.constData())->items);
    if (type == qMetaTypeId<TypedObject>())
        return containsBytes(static_cast<const TypedObject *>(v.constData())->fields);
    return false;
}

} // namespace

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

    const DecodeLimits unbounded = ozo::fuzz::readBackLimits();
    Amf0Reader again(encoded, unbounded);
    const QVariantList decoded = again.readAll();
    if (again.hasError() || !again.atEnd())
        std::abort();
    if (!ozo::fuzz::sameAmfValues(values, decoded, sameBytesAsText))
        std::abort();
    const QByteArray reencoded = encodeAmf0(decoded);
    if (!containsBytes(QVariant(values))) {
        if (reencoded != encoded)
            std::abort();
        return 0;
    }
    // Bytes that were no UTF-8 come back repaired, so the fixed point is one round later.
    Amf0Reader third(reencoded, unbounded);
    if (encodeAmf0(third.readAll()) != reencoded || third.hasError())
        std::abort();
    return 0;
}
