// AMF3 decoding of arbitrary bytes: it must never crash, and whatever it accepts must write back to
// bytes that decode to the same values and write back to the same bytes again. One externalizable
// class is listed, so bodies read through the registry are fuzzed too.
#include "SameAmfValue.h"
#include "protocol/amf/Amf3Reader.h"
#include "protocol/amf/Amf3Writer.h"
#include "protocol/amf/ClassRegistry.h"

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <cstdlib>
#include <optional>

using namespace ozo::amf;

namespace {

/// The listed externalizable class: a UTF text and one AMF3 value.
struct FuzzRecord
{
    QString name;
    QVariant value;
};

} // namespace

Q_DECLARE_METATYPE(FuzzRecord)

namespace {

std::optional<bool> sameRecord(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != qMetaTypeId<FuzzRecord>() || b.typeId() != qMetaTypeId<FuzzRecord>())
        return std::nullopt;
    const auto *x = static_cast<const FuzzRecord *>(a.constData());
    const auto *y = static_cast<const FuzzRecord *>(b.constData());
    return x->name == y->name && ozo::fuzz::sameAmfValue(x->value, y->value, sameRecord);
}

void listRecordClass()
{
    ClassRegistry::Entry entry;
    entry.alias = QStringLiteral("f.Record");
    entry.metaTypeId = qMetaTypeId<FuzzRecord>();
    entry.readExternal = [](Amf3Reader &in) {
        FuzzRecord record;
        record.name = in.readUtf();
        record.value = in.read();
        return QVariant::fromValue(record);
    };
    entry.writeExternal = [](const QVariant &value, Amf3Writer &out) {
        const FuzzRecord record = value.value<FuzzRecord>();
        out.writeUtf(record.name);
        out.write(record.value);
    };
    ClassRegistry::instance().add(entry);
}

QByteArray encode(const QVariantList &values, bool *error)
{
    Amf3Writer writer;
    writer.writeAll(values);
    *error = writer.hasError();
    return writer.take();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool listed = (listRecordClass(), true);
    Q_UNUSED(listed);

    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // A smaller expansion bound than the default keeps each run quick; the checks are the same.
    DecodeLimits limits;
    limits.maxExpandedBytes = 4 * 1024 * 1024;
    Amf3Reader reader(input, limits);
    const QVariantList values = reader.readAll();
    if (reader.hasError())
        return 0;

    bool error = false;
    const QByteArray encoded = encode(values, &error);
    // Only what AMF3 cannot name (a member called "", a text that UTF-8 repair made too long for a
    // body's UTF) cannot be written back.
    if (error)
        return 0;

    const DecodeLimits unbounded = ozo::fuzz::readBackLimits();
    Amf3Reader again(encoded, unbounded);
    const QVariantList decoded = again.readAll();
    if (again.hasError() || !again.atEnd())
        std::abort();
    if (!ozo::fuzz::sameAmfValues(values, decoded, sameRecord))
        std::abort();
    if (encode(decoded, &error) != encoded || error)
        std::abort();
    return 0;
}
