/*
 * Encodes a QVariant tree as AMF3 bytes, appended to one growing buffer. Each value goes through
 * write(), which picks a form by type; containers call it again for their items. Strings and
 * object traits are written in full once and by index afterwards, so both tables must fill in
 * exactly the order in which a reader meets the entries. Dates, byte arrays and containers are
 * written inline each time, with no object references. Input that has no encoding sets m_error and
 * leaves a well-formed placeholder, so the bytes after it still line up and encoding goes on.
 */
#include "protocol/amf/Amf3Writer.h"

#include "protocol/amf/AmfMarkers.h"
#include "protocol/amf/BigEndian.h"
#include "protocol/amf/ClassRegistry.h"
#include "protocol/amf/NumberValue.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ozo::amf {

namespace {

using namespace amf3;

constexpr qint64 MinInteger = -(qint64(1) << 28);
constexpr qint64 MaxInteger = (qint64(1) << 28) - 1;
/// The largest length or count a U29 header holds next to its flag bit.
constexpr qint64 MaxLength = (qint64(1) << 28) - 1;
/// The largest sealed member count a traits header holds next to its four flag bits.
constexpr qint64 MaxSealedCount = (qint64(1) << 25) - 1;

// Traits headers written inline: object + inline traits, then externalizable / dynamic bits.
constexpr quint32 SealedTraits = 0x03;
constexpr quint32 ExternalizableTraits = 0x07;
// The sealed count, from bit 4 up, is zero here, so every member follows as a name and value pair.
constexpr quint32 DynamicTraits = 0x0B;

} // namespace

// Each call puts out exactly one value, a null if the input cannot be encoded. Array counts and
// sealed member lists rely on that.
void Amf3Writer::write(const QVariant &value)
{
    // A number in the 29-bit range goes out as an integer, whatever its C++ type; writeNumber decides.
    if (const std::optional<double> number = numberValue(value)) {
        writeNumber(*number);
        return;
    }
    switch (value.typeId()) {
    // An invalid QVariant is null, which is also what the reader returns for the null marker.
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        writeUInt8(NullMarker);
        return;
    case QMetaType::Bool:
        writeUInt8(value.toBool() ? TrueMarker : FalseMarker);
        return;
    case QMetaType::QString:
        writeUInt8(StringMarker);
        writeText(*static_cast<const QString *>(value.constData()));
        return;
    case QMetaType::QByteArray:
        writeByteArray(*static_cast<const QByteArray *>(value.constData()));
        return;
    case QMetaType::QVariantMap:
        writeAnonymous(*static_cast<const QVariantMap *>(value.constData()));
        return;
    case QMetaType::QVariantHash: {
        // A hash has no order of its own; sorting keeps the output the same from run to run.
        const auto &hash = *static_cast<const QVariantHash *>(value.constData());
        QVariantMap sorted;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            sorted.insert(it.key(), it.value());
        writeAnonymous(sorted);
        return;
    }
    case QMetaType::QVariantList:
        writeList(*static_cast<const QVariantList *>(value.constData()));
        return;
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString &s : *static_cast<const QStringList *>(value.constData()))
            list.append(s);
        writeList(list);
        return;
    }
    case QMetaType::QDateTime:
        writeDate(*static_cast<const QDateTime *>(value.constData()));
        return;
    // Types registered by the program get their ids at run time, so they cannot be case labels.
    default:
        writeOther(value);
        return;
    }
}

void Amf3Writer::writeAll(const QVariantList &values)
{
    for (const QVariant &value : values)
        write(value);
}

// Hands over the bytes but keeps the string and traits tables. What is written next may refer to
// entries in bytes already taken, so the pieces have to reach one reader in order.
QByteArray Amf3Writer::take()
{
    return std::exchange(m_data, QByteArray());
}

void Amf3Writer::writeUInt8(quint8 value)
{
    m_data.append(char(value));
}

void Amf3Writer::writeUInt16(quint16 value)
{
    wire::appendU16(m_data, value);
}

void Amf3Writer::writeInt32(qint32 value)
{
    writeUInt32(quint32(value));
}

void Amf3Writer::writeUInt32(quint32 value)
{
    wire::appendU32(m_data, value);
}

void Amf3Writer::writeDouble(double value)
{
    wire::appendDouble(m_data, value);
}

// The count is in UTF-8 bytes and has 16 bits. A longer text becomes a zero count with m_error
// set, so that the fields after it stay readable. Unlike writeText, this leaves the string table
// alone, as readUtf does.
void Amf3Writer::writeUtf(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > 0xFFFF) {
        m_error = true;
        writeUInt16(0);
        return;
    }
    writeUInt16(quint16(utf8.size()));
    m_data.append(utf8);
}

// No length is written; whoever reads the body has to know the count.
void Amf3Writer::writeBytes(const QByteArray &bytes)
{
    m_data.append(bytes);
}

// Seven bits a byte, high bits first, with 0x80 meaning that more follow: 300 becomes 82 2C. A
// fourth byte carries eight full bits, hence the shifts by 22, 15 and 8 in the last branch:
// 0x200000 becomes 80 C0 80 00.
void Amf3Writer::putU29(quint32 value)
{
    // Drops the sign extension of a negative integer: -1 becomes 0x1FFFFFFF, from which the reader
    // subtracts 0x20000000 to get -1 again.
    value &= 0x1FFFFFFF;
    if (value < 0x80) {
        m_data.append(char(value));
    } else if (value < 0x4000) {
        m_data.append(char(0x80 | (value >> 7)));
        m_data.append(char(value & 0x7F));
    } else if (value < 0x200000) {
        m_data.append(char(0x80 | (value >> 14)));
        m_data.append(char(0x80 | ((value >> 7) & 0x7F)));
        m_data.append(char(value & 0x7F));
    } else {
        m_data.append(char(0x80 | (value >> 22)));
        m_data.append(char(0x80 | ((value >> 15) & 0x7F)));
        m_data.append(char(0x80 | ((value >> 8) & 0x7F)));
        m_data.append(char(value & 0xFF));
    }
}

void Amf3Writer::writeText(const QString &text)
{
    if (text.isEmpty()) {
        // Length zero with the inline bit. The empty string takes no table index, here or in the
        // reader.
        putU29(0x01);
        return;
    }
    if (const auto it = m_strings.constFind(text); it != m_strings.cend()) {
        // A clear low bit marks an index, so the first string entered is later written as 0x00.
        putU29(quint32(*it) << 1);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > MaxLength) {
        m_error = true;
        putU29(0x01);
        return;
    }
    putU29((quint32(utf8.size()) << 1) | 1);
    m_data.append(utf8);
    // The size before the insertion is the new index. Entering a text that was not written out,
    // such as the oversized one above, would shift every later index.
    m_strings.insert(text, int(m_strings.size()));
}

// A dynamic member or a named array item: the empty name would end the list.
bool Amf3Writer::writeMemberName(const QString &name)
{
    // Callers must skip the value too when this returns false, or its marker would be read as the
    // next name.
    if (name.isEmpty()) {
        m_error = true;
        return false;
    }
    writeText(name);
    return true;
}

void Amf3Writer::writeInteger(qint64 i)
{
    // Outside the 29-bit range writeNumber picks a double, which may round integers beyond 2^53.
    if (i < MinInteger || i > MaxInteger) {
        writeNumber(double(i));
        return;
    }
    writeUInt8(IntegerMarker);
    putU29(quint32(qint32(i)));
}

void Amf3Writer::writeNumber(double d)
{
    // -0 stays a double so that its sign survives.
    if (std::isfinite(d) && d >= double(MinInteger) && d <= double(MaxInteger) && std::trunc(d) == d &&
        !(d == 0 && std::signbit(d))) {
        writeUInt8(IntegerMarker);
        putU29(quint32(qint32(d)));
        return;
    }
    writeUInt8(DoubleMarker);
    writeDouble(d);
}

void Amf3Writer::writeByteArray(const QByteArray &bytes)
{
    if (bytes.size() > MaxLength) {
        writeUnsupported();
        return;
    }
    writeUInt8(ByteArrayMarker);
    putU29((quint32(bytes.size()) << 1) | 1);
    m_data.append(bytes);
}

void Amf3Writer::writeDate(const QDateTime &dt)
{
    writeUInt8(DateMarker);
    putU29(0x01);
    // An invalid date is sent as NaN, which fails the reader's range test and comes back as an
    // invalid QDateTime. Only the instant is kept, not the time zone.
    writeDouble(dt.isValid() ? double(dt.toMSecsSinceEpoch()) : std::nan(""));
}

void Amf3Writer::writeList(const QVariantList &list)
{
    if (list.size() > MaxLength) {
        writeUnsupported();
        return;
    }
    writeUInt8(ArrayMarker);
    // The count is fixed before the items are written: three items give header 7.
    putU29((quint32(list.size()) << 1) | 1);
    putU29(0x01); // no named items
    for (const QVariant &item : list)
        write(item);
}

void Amf3Writer::writeEcmaArray(const QVariantMap &items)
{
    // Every item goes in the named part, so that the array reads back as the same EcmaArray.
    writeUInt8(ArrayMarker);
    // An inline array with a dense count of zero; the same byte after the loop is the empty name
    // that ends the named part.
    putU29(0x01);
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        if (writeMemberName(it.key()))
            write(it.value());
    }
    putU29(0x01);
}

// Returns true if the traits are new, and the caller must then write the class name and any sealed
// names at once, before any member value. Nested objects take later indexes, in the order the
// reader assigns them. The first letter of the key keeps dynamic, sealed and externalizable traits
// apart.
bool Amf3Writer::writeTraitsHeader(const QString &key, quint32 inlineHeader)
{
    if (const auto it = m_traits.constFind(key); it != m_traits.cend()) {
        // Bit 0 says the object is inline and the clear bit 1 that its traits are an index: index
        // 1 gives 0x05.
        putU29((quint32(*it) << 2) | 0x01);
        return false;
    }
    putU29(inlineHeader);
    m_traits.insert(key, int(m_traits.size()));
    return true;
}

template <typename Map> void Amf3Writer::writeAnonymous(const Map &map)
{
    writeUInt8(ObjectMarker);
    if (writeTraitsHeader(QStringLiteral("d"), DynamicTraits))
        writeText(QString());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (writeMemberName(it.key()))
            write(it.value());
    }
    putU29(0x01);
}

// Uses the same traits key as writeAnonymous, so both kinds share one table entry. Fields go out
// in list order, and a repeated name is written each time.
void Amf3Writer::writeOrdered(const QList<QPair<QString, QVariant>> &fields)
{
    writeUInt8(ObjectMarker);
    if (writeTraitsHeader(QStringLiteral("d"), DynamicTraits))
        writeText(QString());
    for (const auto &field : fields) {
        if (writeMemberName(field.first))
            write(field.second);
    }
    putU29(0x01);
}

void Amf3Writer::writeTyped(const QString &alias, const QVariantMap &fields)
{
    if (fields.size() > MaxSealedCount) {
        writeUnsupported();
        return;
    }
    // The keys come in the map's iteration order, the same as in the value loop below. It must
    // stay so, since sealed values carry no names and are matched by position.
    const QStringList names = fields.keys();
    // The traits are the class and its member names; the same class with other members is other
    // traits. Each part goes in with its length, so that no two lists of names make the same key.
    QString key = QStringLiteral("s%1:").arg(alias.size()) + alias;
    for (const QString &name : names)
        key += QStringLiteral("%1:").arg(name.size()) + name;
    writeUInt8(ObjectMarker);
    // Class "A" with members x and yz has the key "s1:A1:x2:yz" and the header 0x23, a count of 2
    // above the flag bits. The count ends the list, so an empty member name is allowed here.
    if (writeTraitsHeader(key, (quint32(names.size()) << 4) | SealedTraits)) {
        writeText(alias);
        for (const QString &name : names)
            writeText(name);
    }
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        write(it.value());
}

void Amf3Writer::writeOther(const QVariant &value)
{
    const int type = value.typeId();
    if (type == qMetaTypeId<Undefined>()) {
        writeUInt8(UndefinedMarker);
    } else if (type == qMetaTypeId<EcmaArray>()) {
        writeEcmaArray(static_cast<const EcmaArray *>(value.constData())->items);
    } else if (type == qMetaTypeId<TypedObject>()) {
        const auto *typed = static_cast<const TypedObject *>(value.constData());
        writeTyped(typed->alias, typed->fields);
    } else if (type == qMetaTypeId<OrderedObject>()) {
        // Dynamic members of an AMF3 object are written in order too.
        writeOrdered(static_cast<const OrderedObject *>(value.constData())->fields);
    } else if (const ClassRegistry::Entry *entry = ClassRegistry::instance().findByMetaType(type); !entry) {
        writeUnsupported();
    } else if (entry->writeExternal) {
        writeUInt8(ObjectMarker);
        if (writeTraitsHeader(QStringLiteral("e") + entry->alias, ExternalizableTraits))
            writeText(entry->alias);
        // The body goes straight into this writer and shares its tables. No length is written, so
        // only the matching readExternal can tell where it ends.
        entry->writeExternal(value, *this);
    } else if (entry->encode) {
        writeTyped(entry->alias, entry->encode(value));
    } else {
        writeUnsupported();
    }
}

// Must be called before any marker of the value is out, as the null stands in for the whole value.
void Amf3Writer::writeUnsupported()
{
    m_error = true;
    writeUInt8(NullMarker);
}

} // namespace ozo::amf
