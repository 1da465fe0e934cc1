// AMF0 decoding of arbitrary bytes: it must never crash, and whatever it accepts must write back to
// bytes that decode to the same values and write back to the same bytes again. A byte array (which
// only AMF3 behind the AVM+ marker has) writes back as a string of its bytes.
#include "live/amf/Amf0.h"

#include <QByteArray>
#include <QVariant>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace ozo::amf;

namespace {

bool same(const QVariant &a, const QVariant &b);

bool sameMap(const QVariantMap &a, const QVariantMap &b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.cbegin(), j = b.cbegin(); i != a.cend(); ++i, ++j) {
        if (i.key() != j.key() || !same(i.value(), j.value()))
            return false;
    }
    return true;
}

// QVariant's own == sees a NaN as unequal to itself; here a NaN matches a NaN.
bool same(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QString)
        return QString::fromUtf8(a.toByteArray()) == b.toString();
    if (a.typeId() != b.typeId())
        return false;
    const int type = a.typeId();
    if (type == QMetaType::Double) {
        const double x = *static_cast<const double *>(a.constData());
        const double y = *static_cast<const double *>(b.constData());
        return (std::isnan(x) && std::isnan(y)) || x == y;
    }
    if (type == QMetaType::QVariantMap)
        return sameMap(*static_cast<const QVariantMap *>(a.constData()), *static_cast<const QVariantMap *>(b.constData()));
    if (type == QMetaType::QVariantList) {
        const auto &x = *static_cast<const QVariantList *>(a.constData());
        const auto &y = *static_cast<const QVariantList *>(b.constData());
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!same(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    if (type == qMetaTypeId<EcmaArray>())
        return sameMap(static_cast<const EcmaArray *>(a.constData())->items, static_cast<const EcmaArray *>(b.constData())->items);
    if (type == qMetaTypeId<TypedObject>()) {
        const auto *x = static_cast<const TypedObject *>(a.constData());
        const auto *y = static_cast<const TypedObject *>(b.constData());
        return x->alias == y->alias && sameMap(x->fields, y->fields);
    }
    return a == b;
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

    // References are written out in full, so the copy may hold more complex values than the bound.
    DecodeLimits unbounded;
    unbounded.maxReferences = std::numeric_limits<int>::max();
    unbounded.maxExpandedBytes = std::numeric_limits<qsizetype>::max();
    Amf0Reader again(encoded, unbounded);
    const QVariantList decoded = again.readAll();
    if (again.hasError() || !again.atEnd())
        std::abort();
    if (decoded.size() != values.size())
        std::abort();
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!same(values.at(i), decoded.at(i)))
            std::abort();
    }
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
