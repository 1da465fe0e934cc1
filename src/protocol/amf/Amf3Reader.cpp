#include "protocol/amf/Amf3Reader.h"

#include "protocol/amf/AmfMarkers.h"
#include "protocol/amf/BigEndian.h"
#include "protocol/amf/ClassRegistry.h"

#include <QDateTime>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace ozo::amf {

namespace {

using namespace amf3;

// Object header bits below the count or index.
constexpr quint32 InlineBit = 0x1;
constexpr quint32 InlineTraitsBit = 0x2;
constexpr quint32 ExternalizableBit = 0x4;
constexpr quint32 DynamicBit = 0x8;

} // namespace

Amf3Reader::Amf3Reader(const QByteArray &data, DecodeLimits limits) : m_data(data), m_limits(limits) {}

QVariant Amf3Reader::read()
{
    if (hasError())
        return {};
    return readValue();
}

QVariantList Amf3Reader::readAll()
{
    QVariantList values;
    while (!atEnd() && !hasError()) {
        QVariant value = readValue();
        if (!hasError())
            values.append(std::move(value));
    }
    return values;
}

void Amf3Reader::fail(DecodeError error)
{
    if (m_error == DecodeError::None)
        m_error = error;
}

bool Amf3Reader::need(qsizetype bytes)
{
    if (hasError())
        return false;
    if (bytes < 0 || bytes > bytesLeft()) {
        fail(DecodeError::Truncated);
        return false;
    }
    return true;
}

quint8 Amf3Reader::readUInt8()
{
    if (!need(1))
        return 0;
    return quint8(m_data.at(m_pos++));
}

quint16 Amf3Reader::readUInt16()
{
    if (!need(2))
        return 0;
    const quint16 v = qFromBigEndian<quint16>(m_data.constData() + m_pos);
    m_pos += 2;
    return v;
}

qint32 Amf3Reader::readInt32()
{
    return qint32(readUInt32());
}

quint32 Amf3Reader::readUInt32()
{
    if (!need(4))
        return 0;
    const quint32 v = qFromBigEndian<quint32>(m_data.constData() + m_pos);
    m_pos += 4;
    return v;
}

double Amf3Reader::readDouble()
{
    if (!need(8))
        return 0;
    const double d = wire::readDouble(m_data.constData() + m_pos);
    m_pos += 8;
    return d;
}

QString Amf3Reader::readUtf()
{
    const qsizetype n = readUInt16();
    if (!need(n))
        return {};
    QString text = QString::fromUtf8(m_data.constData() + m_pos, n);
    m_pos += n;
    return text;
}

QByteArray Amf3Reader::readBytes(qsizetype count)
{
    if (!need(count))
        return {};
    QByteArray bytes(m_data.constData() + m_pos, count);
    m_pos += count;
    return bytes;
}

QVariant Amf3Reader::readEmbedded(qsizetype pos, int depth, qsizetype *expandedExtra, int *deepest)
{
    m_pos = pos;
    m_depth = depth;
    m_deepest = depth;
    m_expandedExtra = *expandedExtra;
    QVariant value = readValue();
    *expandedExtra = m_expandedExtra;
    *deepest = std::max(*deepest, m_deepest);
    return value;
}

// Three bytes at most carry seven bits each with a continuation bit; a fourth carries eight.
bool Amf3Reader::readU29(quint32 *value)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) {
        if (!need(1))
            return false;
        const uchar b = uchar(m_data.at(m_pos++));
        if (i == 3) {
            v = (v << 8) | b;
            break;
        }
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80))
            break;
    }
    *value = v;
    return true;
}

bool Amf3Reader::addExpansion(qsizetype bytes)
{
    if (bytes > 0)
        m_expandedExtra += bytes;
    if (expandedPosition() > m_limits.maxExpandedBytes) {
        fail(DecodeError::TooLarge);
        return false;
    }
    return true;
}

bool Amf3Reader::readText(QString *text)
{
    const qsizetype start = m_pos;
    quint32 header;
    if (!readU29(&header))
        return false;
    if (!(header & InlineBit)) {
        const quint32 index = header >> 1;
        if (index >= quint32(m_strings.size())) {
            fail(DecodeError::BadReference);
            return false;
        }
        const StringEntry &entry = m_strings.at(index);
        // A shared string costs no memory here, but whoever copies the tree out pays for it in full.
        if (!addExpansion(entry.utf8Bytes - (m_pos - start)))
            return false;
        *text = entry.text;
        return true;
    }
    const qsizetype n = header >> 1;
    if (!need(n))
        return false;
    // The empty string is never entered in the table.
    if (n == 0) {
        *text = QStringLiteral("");
        return true;
    }
    if (m_strings.size() >= m_limits.maxReferences) {
        fail(DecodeError::TooLarge);
        return false;
    }
    *text = QString::fromUtf8(m_data.constData() + m_pos, n);
    m_pos += n;
    m_strings.append(StringEntry{*text, n});
    return true;
}

QVariant Amf3Reader::readValue()
{
    if (!need(1))
        return {};
    const uchar marker = uchar(m_data.at(m_pos++));
    switch (marker) {
    case UndefinedMarker:
        return QVariant::fromValue(Undefined{});
    case NullMarker:
        return {};
    case FalseMarker:
        return false;
    case TrueMarker:
        return true;
    case IntegerMarker: {
        quint32 u;
        if (!readU29(&u))
            return {};
        // A 29-bit two's complement number.
        const qint32 i = (u & 0x10000000) ? qint32(u) - 0x20000000 : qint32(u);
        return double(i);
    }
    case DoubleMarker: {
        const double d = readDouble();
        if (hasError())
            return {};
        return d;
    }
    case StringMarker: {
        QString text;
        if (!readText(&text))
            return {};
        return text;
    }
    case XmlDocumentMarker:
    case XmlMarker:
        return readXml();
    case DateMarker:
        return readDate();
    case ArrayMarker:
        return readArray();
    case ObjectMarker:
        return readObject();
    case ByteArrayMarker:
        return readByteArray();
    case VectorIntMarker:
    case VectorUIntMarker:
    case VectorDoubleMarker:
    case VectorObjectMarker:
        return readVector(marker);
    case DictionaryMarker:
        // Its keys may be any value, which the value tree has no form for.
        fail(DecodeError::Unsupported);
        return {};
    default:
        fail(DecodeError::UnknownMarker);
        return {};
    }
}

QVariant Amf3Reader::readObjectReference(quint32 index)
{
    if (index >= quint32(m_objects.size()) || m_objects.at(index).expandedBytes < 0) {
        fail(DecodeError::BadReference);
        return {};
    }
    // The copy counts where it lands: its nesting adds to the depth here and its size to the
    // size of the tree, so references cannot build what plain nesting is not allowed to.
    const Reference &ref = m_objects.at(index);
    if (m_depth + ref.height > m_limits.maxDepth) {
        fail(DecodeError::TooDeep);
        return {};
    }
    m_deepest = std::max(m_deepest, m_depth + ref.height);
    // A reference is at least two bytes on the wire (marker and index).
    if (!addExpansion(ref.expandedBytes - 2))
        return {};
    return ref.value;
}

// Complex values take their table slot when they start, so a parent comes before its children;
// the slot can be referred to only once the value is complete.
bool Amf3Reader::beginComplex(Complex *c)
{
    if (m_depth >= m_limits.maxDepth) {
        fail(DecodeError::TooDeep);
        return false;
    }
    if (m_objects.size() >= m_limits.maxReferences) {
        fail(DecodeError::TooLarge);
        return false;
    }
    c->slot = m_objects.size();
    m_objects.append(Reference{});
    ++m_depth;
    c->savedDeepest = m_deepest;
    m_deepest = m_depth;
    return true;
}

QVariant Amf3Reader::endComplex(const Complex &c, QVariant value)
{
    const int height = m_deepest - m_depth + 1;
    --m_depth;
    m_deepest = std::max(c.savedDeepest, m_deepest);
    Reference &ref = m_objects[c.slot];
    ref.value = value;
    ref.expandedBytes = expandedPosition() - c.startExpanded;
    ref.height = height;
    return value;
}

bool Amf3Reader::rememberLeaf(qsizetype startExpanded, const QVariant &value)
{
    if (m_objects.size() >= m_limits.maxReferences) {
        fail(DecodeError::TooLarge);
        return false;
    }
    m_objects.append(Reference{value, expandedPosition() - startExpanded, 0});
    return true;
}

// Dates, byte arrays and XML texts: an index into the object table, or a U29 length (ignored by a
// date) and a body that is entered in the table once it is read.
template <typename ReadBody> QVariant Amf3Reader::readLeaf(ReadBody readBody)
{
    const qsizetype startExpanded = expandedPosition() - 1;
    quint32 header;
    if (!readU29(&header))
        return {};
    if (!(header & InlineBit))
        return readObjectReference(header >> 1);
    const QVariant value = readBody(qsizetype(header >> 1));
    if (hasError() || !rememberLeaf(startExpanded, value))
        return {};
    return value;
}

QVariant Amf3Reader::readDate()
{
    return readLeaf([this](qsizetype) {
        const double ms = readDouble();
        return std::fabs(ms) <= MaxDateMs ? QVariant(QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC))
                                          : QVariant(QDateTime());
    });
}

QVariant Amf3Reader::readByteArray()
{
    return readLeaf([this](qsizetype n) { return QVariant(readBytes(n)); });
}

QVariant Amf3Reader::readXml()
{
    return readLeaf([this](qsizetype n) {
        if (!need(n))
            return QVariant();
        const QVariant text = QString::fromUtf8(m_data.constData() + m_pos, n);
        m_pos += n;
        return text;
    });
}

// Named members up to the empty name, as in an array's named part and an object's dynamic part.
bool Amf3Reader::readNamedMembers(QVariantMap *members)
{
    for (;;) {
        QString key;
        if (!readText(&key))
            return false;
        if (key.isEmpty())
            return true;
        QVariant value = readValue();
        if (hasError())
            return false;
        members->insert(key, std::move(value));
    }
}

QVariant Amf3Reader::readArray()
{
    Complex c{expandedPosition() - 1};
    quint32 header;
    if (!readU29(&header))
        return {};
    if (!(header & InlineBit))
        return readObjectReference(header >> 1);
    const quint32 denseCount = header >> 1;
    if (!beginComplex(&c))
        return {};
    // The named part comes first.
    QVariantMap named;
    if (!readNamedMembers(&named))
        return {};
    const bool hasNamed = !named.isEmpty();
    // Every item takes at least its marker byte, so a count beyond the bytes left cannot be honest;
    // checking it first keeps the reservation bounded by the input's size.
    if (qint64(denseCount) > qint64(bytesLeft())) {
        fail(DecodeError::Truncated);
        return {};
    }
    QVariantList items;
    items.reserve(qsizetype(denseCount));
    for (quint32 i = 0; i < denseCount; ++i) {
        QVariant value = readValue();
        if (hasError())
            return {};
        items.append(std::move(value));
    }
    if (!hasNamed)
        return endComplex(c, QVariant(std::move(items)));
    for (qsizetype i = 0; i < items.size(); ++i)
        named.insert(QString::number(i), items.at(i));
    return endComplex(c, QVariant::fromValue(EcmaArray{named}));
}

bool Amf3Reader::readTraits(quint32 header, Traits *traits)
{
    if (!(header & InlineTraitsBit)) {
        const quint32 index = header >> 2;
        if (index >= quint32(m_traits.size())) {
            fail(DecodeError::BadReference);
            return false;
        }
        *traits = m_traits.at(index);
        return true;
    }
    if (header & ExternalizableBit) {
        traits->externalizable = true;
        if (!readText(&traits->className))
            return false;
    } else {
        traits->dynamic = header & DynamicBit;
        const quint32 sealedCount = header >> 4;
        if (!readText(&traits->className))
            return false;
        // Each name takes at least a byte.
        if (qint64(sealedCount) > qint64(bytesLeft())) {
            fail(DecodeError::Truncated);
            return false;
        }
        traits->sealedNames.reserve(qsizetype(sealedCount));
        for (quint32 i = 0; i < sealedCount; ++i) {
            QString name;
            if (!readText(&name))
                return false;
            traits->sealedNames.append(name);
        }
    }
    if (m_traits.size() >= m_limits.maxReferences) {
        fail(DecodeError::TooLarge);
        return false;
    }
    m_traits.append(*traits);
    return true;
}

QVariant Amf3Reader::readObject()
{
    Complex c{expandedPosition() - 1};
    quint32 header;
    if (!readU29(&header))
        return {};
    if (!(header & InlineBit))
        return readObjectReference(header >> 1);
    if (!beginComplex(&c))
        return {};
    Traits traits;
    if (!readTraits(header, &traits))
        return {};
    if (traits.externalizable) {
        // Only a listed class knows where its body ends; anything else cannot be read past.
        const ClassRegistry::Entry *entry = ClassRegistry::instance().find(traits.className);
        if (!entry || !entry->readExternal) {
            fail(DecodeError::Unsupported);
            return {};
        }
        QVariant value = entry->readExternal(*this);
        if (hasError())
            return {};
        return endComplex(c, std::move(value));
    }
    // A member value takes at least its marker byte; a referenced traits may name many members.
    if (traits.sealedNames.size() > bytesLeft()) {
        fail(DecodeError::Truncated);
        return {};
    }
    QVariantMap fields;
    for (const QString &name : std::as_const(traits.sealedNames)) {
        QVariant value = readValue();
        if (hasError())
            return {};
        fields.insert(name, std::move(value));
    }
    if (traits.dynamic && !readNamedMembers(&fields))
        return {};
    if (traits.className.isEmpty())
        return endComplex(c, QVariant(std::move(fields)));
    return endComplex(c, ClassRegistry::instance().decodeTyped(traits.className, fields));
}

QVariant Amf3Reader::readVector(uchar marker)
{
    Complex c{expandedPosition() - 1};
    quint32 header;
    if (!readU29(&header))
        return {};
    if (!(header & InlineBit))
        return readObjectReference(header >> 1);
    const quint32 count = header >> 1;
    // Whether the vector has a fixed length: nothing a value tree keeps.
    readUInt8();
    qint64 itemBytes = 1;
    if (marker == VectorObjectMarker) {
        // The items' class name, also nothing the tree keeps.
        QString typeName;
        if (!readText(&typeName))
            return {};
    } else {
        itemBytes = marker == VectorDoubleMarker ? 8 : 4;
    }
    if (hasError())
        return {};
    if (qint64(count) * itemBytes > qint64(bytesLeft())) {
        fail(DecodeError::Truncated);
        return {};
    }
    if (!beginComplex(&c))
        return {};
    QVariantList items;
    items.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        switch (marker) {
        case VectorIntMarker:
            items.append(double(readInt32()));
            break;
        case VectorUIntMarker:
            items.append(double(readUInt32()));
            break;
        case VectorDoubleMarker:
            items.append(readDouble());
            break;
        default: {
            QVariant value = readValue();
            if (hasError())
                return {};
            items.append(std::move(value));
            break;
        }
        }
    }
    return endComplex(c, QVariant(std::move(items)));
}

} // namespace ozo::amf
