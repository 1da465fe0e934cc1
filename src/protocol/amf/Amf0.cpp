#include "protocol/amf/Amf0.h"

#include "protocol/amf/Amf3Reader.h"
#include "protocol/amf/Amf3Writer.h"
#include "protocol/amf/AmfMarkers.h"
#include "protocol/amf/BigEndian.h"
#include "protocol/amf/ClassRegistry.h"
#include "protocol/amf/NumberValue.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

namespace ozo::amf {

namespace {

using namespace amf0;

// A reference is three bytes on the wire; what it stands for is counted on top of that.
constexpr qsizetype ReferenceBytes = 3;

inline quint16 be16(const char *p)
{
    return qFromBigEndian<quint16>(p);
}
inline quint32 be32(const char *p)
{
    return qFromBigEndian<quint32>(p);
}

/// Short decoded strings kept per thread, so that keys and common values are shared, not rebuilt.
///
/// Keys repeat in nearly every message ("code", "level", "tcUrl", the fields of a record): a hit
/// costs a hash and a compare of at most four words instead of an allocation and a UTF-8
/// conversion. The table is direct-mapped and fixed in size, so no input can make it grow.
class ShortStringCache
{
public:
    static constexpr qsizetype MaxLength = 32;

    /// The string for the n (<= MaxLength) UTF-8 bytes at p, where end is the end of the readable
    /// buffer; the reference holds until the next call.
    const QString &get(const char *p, qsizetype n, const char *end)
    {
        if (n == 0)
            return m_empty;
        const int words = int((n + 7) / 8);
        quint64 w[Words] = {};
        if (end - p >= 8 * words) {
            // Whole words straight from the buffer; bytes past the string are masked off below.
            for (int i = 0; i < words; ++i)
                std::memcpy(&w[i], p + 8 * i, 8);
            if (n % 8)
                w[words - 1] &= (quint64(1) << (8 * (n % 8))) - 1;
        } else {
            std::memcpy(w, p, size_t(n));
        }
        quint64 h = quint64(n) * 0x9E3779B97F4A7C15ull;
        for (int i = 0; i < words; ++i)
            h = (h ^ w[i]) * 0xFF51AFD7ED558CCDull;
        Slot &slot = m_slots[(h ^ (h >> 32)) & (SlotCount - 1)];
        if (slot.length == n) {
            bool same = true;
            for (int i = 0; i < words; ++i)
                same &= slot.words[i] == w[i];
            if (same)
                return slot.text;
        }
        slot.length = n;
        std::memcpy(slot.words, w, sizeof w);
        slot.text = QString::fromUtf8(p, n);
        return slot.text;
    }

private:
    static constexpr int SlotCount = 512;
    static constexpr int Words = MaxLength / 8;

    struct Slot
    {
        qsizetype length = -1;
        quint64 words[Words] = {}; ///< the bytes, zero after the end
        QString text;
    };
    Slot m_slots[SlotCount];
    const QString m_empty = QStringLiteral("");
};

ShortStringCache &stringCache()
{
    thread_local ShortStringCache cache;
    return cache;
}

} // namespace

using Kind = Amf0Value::Kind;

/// The decoding loop of Amf0Message, working on raw pointers into the message's buffer. It only
/// checks and records: each value becomes one entry (a key of an object one more), appended in the
/// order of the bytes.
class Amf0Decoder
{
    using Node = Amf0Message::Node;

public:
    explicit Amf0Decoder(Amf0Message &message)
        : m_m(message), m_begin(message.m_data.constData()), m_p(m_begin + message.m_pos),
          m_end(m_begin + message.m_data.size())
    {
    }
    ~Amf0Decoder() { m_m.m_pos = m_p - m_begin; }

    /// Reads one value; false (with the message's error set) if it fails.
    bool readValue();

private:
    bool fail(DecodeError error)
    {
        if (m_m.m_error == DecodeError::None)
            m_m.m_error = error;
        return false;
    }
    qsizetype left() const { return m_end - m_p; }
    qsizetype expandedPosition() const { return (m_p - m_begin) + m_m.m_expandedExtra; }
    quint32 push(Kind kind)
    {
        m_m.m_nodes.emplace_back();
        m_m.m_nodes.back().kind = kind;
        return quint32(m_m.m_nodes.size() - 1);
    }
    void pushString(const char *s, qsizetype n)
    {
        Node &node = m_m.m_nodes.emplace_back();
        node.kind = Kind::String;
        node.count = quint32(n);
        node.offset = s - m_begin;
    }

    bool readString(qsizetype lengthBytes);
    bool readReference();
    bool readProperties(Kind kind, qsizetype startExpanded, const char *alias = nullptr, qsizetype aliasBytes = 0);
    bool readStrictArray();
    bool readTypedObject();
    bool readAvmPlus();

    /// Opens a complex value at a new entry; it takes its reference slot now, so a parent comes
    /// before its children, and can be referred to only once it is complete.
    bool beginComplex(Kind kind, quint32 *node, int *savedDeepest);
    void endComplex(quint32 node, quint32 count, qsizetype startExpanded, int savedDeepest);

    Amf0Message &m_m;
    const char *const m_begin;
    const char *m_p;
    const char *const m_end;
};

bool Amf0Decoder::readValue()
{
    if (m_p >= m_end)
        return fail(DecodeError::Truncated);
    const uchar marker = uchar(*m_p++);
    switch (marker) {
    case NumberMarker: {
        if (left() < 8)
            return fail(DecodeError::Truncated);
        Node &node = m_m.m_nodes.emplace_back();
        node.kind = Kind::Number;
        node.number = wire::readDouble(m_p);
        m_p += 8;
        return true;
    }
    case BooleanMarker: {
        if (left() < 1)
            return fail(DecodeError::Truncated);
        Node &node = m_m.m_nodes.emplace_back();
        node.kind = Kind::Boolean;
        node.count = *m_p++ != 0 ? 1 : 0;
        return true;
    }
    case StringMarker:
        return readString(2);
    case LongStringMarker:
    case XmlDocumentMarker:
        return readString(4);
    case NullMarker:
        push(Kind::Null);
        return true;
    case UndefinedMarker:
        push(Kind::Undefined);
        return true;
    case ObjectMarker:
        return readProperties(Kind::Object, expandedPosition() - 1);
    case ReferenceMarker:
        return readReference();
    case EcmaArrayMarker: {
        const qsizetype start = expandedPosition() - 1;
        // The count is only a hint and servers get it wrong; the end marker is what ends the array.
        if (left() < 4)
            return fail(DecodeError::Truncated);
        m_p += 4;
        return readProperties(Kind::EcmaArray, start);
    }
    case StrictArrayMarker:
        return readStrictArray();
    case DateMarker: {
        if (left() < 10)
            return fail(DecodeError::Truncated);
        Node &node = m_m.m_nodes.emplace_back();
        node.kind = Kind::Date;
        node.number = wire::readDouble(m_p);
        // Followed by a time-zone field that senders set to 0 and readers ignore.
        m_p += 10;
        return true;
    }
    case TypedObjectMarker:
        return readTypedObject();
    case AvmPlusMarker:
        return readAvmPlus();
    case MovieclipMarker:
    case UnsupportedMarker:
    case RecordsetMarker:
        return fail(DecodeError::Unsupported);
    default:
        // Includes the object end marker where a value was expected.
        return fail(DecodeError::UnknownMarker);
    }
}

bool Amf0Decoder::readString(qsizetype lengthBytes)
{
    if (left() < lengthBytes)
        return fail(DecodeError::Truncated);
    const qsizetype n = lengthBytes == 2 ? qsizetype(be16(m_p)) : qsizetype(be32(m_p));
    m_p += lengthBytes;
    if (left() < n)
        return fail(DecodeError::Truncated);
    pushString(m_p, n);
    m_p += n;
    return true;
}

bool Amf0Decoder::readReference()
{
    if (left() < 2)
        return fail(DecodeError::Truncated);
    const qsizetype index = be16(m_p);
    m_p += 2;
    if (index >= m_m.m_references.size() || m_m.m_references[index].expandedBytes < 0)
        return fail(DecodeError::BadReference);
    // The copy counts where it lands: its nesting adds to the depth here and its size to the
    // size of the tree, so references cannot build what plain nesting is not allowed to.
    const Amf0Message::Reference &ref = m_m.m_references[index];
    if (m_m.m_depth + ref.height > m_m.m_limits.maxDepth)
        return fail(DecodeError::TooDeep);
    m_m.m_deepest = std::max(m_m.m_deepest, m_m.m_depth + ref.height);
    m_m.m_expandedExtra += std::max<qsizetype>(0, ref.expandedBytes - ReferenceBytes);
    if (expandedPosition() > m_m.m_limits.maxExpandedBytes)
        return fail(DecodeError::TooLarge);
    m_m.m_nodes[ref.node].referenced = true;
    Node &node = m_m.m_nodes.emplace_back();
    node.kind = m_m.m_nodes[ref.node].kind;
    node.isReference = true;
    node.count = quint32(index);
    return true;
}

bool Amf0Decoder::beginComplex(Kind kind, quint32 *node, int *savedDeepest)
{
    if (m_m.m_depth >= m_m.m_limits.maxDepth)
        return fail(DecodeError::TooDeep);
    if (m_m.m_references.size() >= m_m.m_limits.maxReferences)
        return fail(DecodeError::TooLarge);
    *node = push(kind);
    m_m.m_nodes.back().complex.slot = quint32(m_m.m_references.size());
    m_m.m_references.append(Amf0Message::Reference{*node});
    ++m_m.m_depth;
    *savedDeepest = m_m.m_deepest;
    m_m.m_deepest = m_m.m_depth;
    return true;
}

void Amf0Decoder::endComplex(quint32 node, quint32 count, qsizetype startExpanded, int savedDeepest)
{
    const int height = m_m.m_deepest - m_m.m_depth + 1;
    --m_m.m_depth;
    m_m.m_deepest = std::max(savedDeepest, m_m.m_deepest);
    Node &n = m_m.m_nodes[node];
    n.count = count;
    n.complex.end = quint32(m_m.m_nodes.size());
    Amf0Message::Reference &ref = m_m.m_references[n.complex.slot];
    ref.expandedBytes = expandedPosition() - startExpanded;
    ref.height = height;
}

bool Amf0Decoder::readProperties(Kind kind, qsizetype startExpanded, const char *alias, qsizetype aliasBytes)
{
    quint32 node = 0;
    int savedDeepest = 0;
    if (!beginComplex(kind, &node, &savedDeepest))
        return false;
    // A typed object's alias is its first entry; the properties follow as in a plain object.
    if (kind == Kind::TypedObject)
        pushString(alias, aliasBytes);
    quint32 count = 0;
    for (;;) {
        if (left() < 2)
            return fail(DecodeError::Truncated);
        const qsizetype n = be16(m_p);
        m_p += 2;
        // The empty key is the end only when the end marker follows; otherwise it is a key.
        if (n == 0 && m_p < m_end && uchar(*m_p) == ObjectEndMarker) {
            ++m_p;
            endComplex(node, count, startExpanded, savedDeepest);
            return true;
        }
        if (left() < n || (n == 0 && m_p >= m_end))
            return fail(DecodeError::Truncated);
        pushString(m_p, n);
        m_p += n;
        if (!readValue())
            return false;
        ++count;
    }
}

bool Amf0Decoder::readStrictArray()
{
    const qsizetype start = expandedPosition() - 1;
    if (left() < 4)
        return fail(DecodeError::Truncated);
    const quint32 count = be32(m_p);
    m_p += 4;
    // Every element takes at least its marker byte, so a count beyond the bytes left cannot be honest.
    if (qint64(count) > qint64(left()))
        return fail(DecodeError::Truncated);
    quint32 node = 0;
    int savedDeepest = 0;
    if (!beginComplex(Kind::StrictArray, &node, &savedDeepest))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        if (!readValue())
            return false;
    }
    endComplex(node, count, start, savedDeepest);
    return true;
}

bool Amf0Decoder::readTypedObject()
{
    const qsizetype start = expandedPosition() - 1;
    if (left() < 2)
        return fail(DecodeError::Truncated);
    const qsizetype n = be16(m_p);
    m_p += 2;
    if (left() < n)
        return fail(DecodeError::Truncated);
    const char *alias = m_p;
    m_p += n;
    return readProperties(Kind::TypedObject, start, alias, n);
}

bool Amf0Decoder::readAvmPlus()
{
    if (!m_m.m_amf3)
        m_m.m_amf3 = std::make_unique<Amf3Reader>(m_m.m_data, m_m.m_limits);
    // The AMF3 value nests inside the AMF0 one: same depth, same expansion budget.
    QVariant value = m_m.m_amf3->readEmbedded(m_p - m_begin, m_m.m_depth, &m_m.m_expandedExtra, &m_m.m_deepest);
    m_p = m_begin + m_m.m_amf3->position();
    if (m_m.m_amf3->hasError())
        return fail(m_m.m_amf3->error());
    Node &node = m_m.m_nodes.emplace_back();
    node.kind = Kind::Amf3;
    node.count = quint32(m_m.m_amf3Values.size());
    m_m.m_amf3Values.append(std::move(value));
    return true;
}

/// Builds the value tree of entries of an Amf0Message.
///
/// A value is handed to a sink as the arguments of its QVariant constructor, so that it is built
/// in place in the list or map that holds it: moving a QVariant just written costs a stalled
/// load per element, which showed as a quarter of the time on arrays of numbers.
class Amf0Builder
{
    using Node = Amf0Message::Node;

public:
    /// built keeps the trees of the values references stand for, by slot, so that every copy
    /// shares one tree as it did on the wire.
    Amf0Builder(const Amf0Message &message, std::vector<QVariant> &built)
        : m_m(message), m_nodes(message.m_nodes.data()), m_bytes(message.m_data.constData()),
          m_end(m_bytes + message.m_data.size()), m_built(built), m_strings(stringCache())
    {
    }

    template <typename Sink> void build(quint32 index, Sink &&sink);
    QVariant value(quint32 index)
    {
        QVariant v;
        build(index, [&v](auto &&...args) { v = QVariant(std::forward<decltype(args)>(args)...); });
        return v;
    }

private:
    QString string(const Node &n)
    {
        const char *s = m_bytes + n.offset;
        return n.count <= ShortStringCache::MaxLength ? m_strings.get(s, n.count, m_end)
                                                      : QString::fromUtf8(s, qsizetype(n.count));
    }
    QVariantMap properties(quint32 first, quint32 count);
    QVariantList items(quint32 first, quint32 count);
    QVariant referenced(quint32 slot);
    QVariant keep(const Node &n, QVariant value)
    {
        if (n.referenced) {
            if (m_built.size() <= n.complex.slot)
                m_built.resize(n.complex.slot + 1);
            m_built[n.complex.slot] = value;
        }
        return value;
    }

    const Amf0Message &m_m;
    const Node *const m_nodes;
    const char *const m_bytes;
    const char *const m_end;
    std::vector<QVariant> &m_built;
    ShortStringCache &m_strings;
};

template <typename Sink> void Amf0Builder::build(quint32 index, Sink &&sink)
{
    const Node &n = m_nodes[index];
    if (n.isReference) {
        sink(referenced(n.count));
        return;
    }
    switch (n.kind) {
    case Kind::Number:
        sink(n.number);
        return;
    case Kind::Boolean:
        sink(n.count != 0);
        return;
    case Kind::String:
        if (n.count <= ShortStringCache::MaxLength)
            sink(m_strings.get(m_bytes + n.offset, n.count, m_end));
        else
            sink(QString::fromUtf8(m_bytes + n.offset, qsizetype(n.count)));
        return;
    case Kind::Null:
    case Kind::Missing:
        sink();
        return;
    case Kind::Undefined:
        sink(QVariant::fromValue(Undefined{}));
        return;
    case Kind::Date:
        if (!(std::fabs(n.number) <= MaxDateMs))
            sink(QDateTime());
        else
            sink(QDateTime::fromMSecsSinceEpoch(qint64(n.number), Qt::UTC));
        return;
    case Kind::Object:
        sink(keep(n, QVariant(properties(index + 1, n.count))));
        return;
    case Kind::EcmaArray:
        sink(keep(n, QVariant::fromValue(EcmaArray{properties(index + 1, n.count)})));
        return;
    case Kind::StrictArray:
        sink(keep(n, QVariant(items(index + 1, n.count))));
        return;
    case Kind::TypedObject:
        sink(
            keep(n, ClassRegistry::instance().decodeTyped(string(m_nodes[index + 1]), properties(index + 2, n.count))));
        return;
    case Kind::Amf3:
        sink(m_m.m_amf3Values.at(n.count));
        return;
    }
}

QVariantMap Amf0Builder::properties(quint32 first, quint32 count)
{
    std::map<QString, QVariant> properties;
    quint32 i = first;
    for (quint32 k = 0; k < count; ++k) {
        QString key = string(m_nodes[i]);
        // Senders mostly write keys in order, so the end is the likely place; a repeated key keeps
        // its last value, as a script object would.
        build(i + 1, [&properties, &key](auto &&...args) {
            const auto before = properties.size();
            const auto it = properties.try_emplace(properties.end(), std::move(key), args...);
            if (properties.size() == before)
                it->second = QVariant(std::forward<decltype(args)>(args)...);
        });
        i = m_m.after(i + 1);
    }
    return QVariantMap(std::move(properties));
}

QVariantList Amf0Builder::items(quint32 first, quint32 count)
{
    QVariantList items;
    items.reserve(qsizetype(count));
    quint32 i = first;
    for (quint32 k = 0; k < count; ++k) {
        build(i, [&items](auto &&...args) { items.emplaceBack(std::forward<decltype(args)>(args)...); });
        i = m_m.after(i);
    }
    return items;
}

QVariant Amf0Builder::referenced(quint32 slot)
{
    if (slot < m_built.size() && m_built[slot].isValid())
        return m_built[slot];
    // Built here first; keep() remembers it for the next copy.
    return value(m_m.m_references[slot].node);
}

// A single allocation holds the entries of most messages; a value takes at least a byte and most
// take several, so this seldom grows and never reserves much beyond the input's size. A reader
// that takes one value of a long buffer (a recording read event by event) starts small instead.
constexpr qsizetype MaxReservedNodes = 4096;
constexpr qsizetype OneValueNodes = 32;

Amf0Message::Amf0Message() = default;

Amf0Message::Amf0Message(const QByteArray &data, DecodeLimits limits) : m_data(data), m_limits(limits)
{
    while (m_pos < m_data.size() && decodeNext(ToTheEnd)) {
    }
}

Amf0Message::~Amf0Message() = default;
Amf0Message::Amf0Message(Amf0Message &&) noexcept = default;
Amf0Message &Amf0Message::operator=(Amf0Message &&) noexcept = default;

bool Amf0Message::decodeNext(Extent extent)
{
    if (hasError())
        return false;
    // Entries are numbered in 32 bits; no message comes near that.
    if (m_data.size() > qsizetype(std::numeric_limits<quint32>::max() / 2)) {
        m_error = DecodeError::TooLarge;
        return false;
    }
    if (m_nodes.capacity() == 0)
        m_nodes.reserve(size_t(extent == ToTheEnd ? std::min(MaxReservedNodes, m_data.size() / 6 + 8) : OneValueNodes));
    const quint32 first = quint32(m_nodes.size());
    if (!Amf0Decoder(*this).readValue())
        return false;
    m_values.append(first);
    return true;
}

Amf0Value Amf0Message::at(qsizetype index) const
{
    if (index < 0 || index >= size())
        return {};
    return Amf0Value(this, m_values[index]);
}

QVariantList Amf0Message::toVariantList(qsizetype from) const
{
    QVariantList values;
    if (from >= size())
        return values;
    from = std::max<qsizetype>(from, 0);
    values.reserve(size() - from);
    std::vector<QVariant> built;
    Amf0Builder builder(*this, built);
    for (qsizetype i = from; i < size(); ++i)
        builder.build(m_values[i],
                      [&values](auto &&...args) { values.emplaceBack(std::forward<decltype(args)>(args)...); });
    return values;
}

Amf0Value::Amf0Value(const Amf0Message *message, quint32 node) : m_message(message), m_node(message->resolve(node)) {}

Amf0Value::Kind Amf0Value::kind() const
{
    return m_message ? m_message->m_nodes[m_node].kind : Kind::Missing;
}

bool Amf0Value::hasProperties() const
{
    const Kind k = kind();
    return k == Kind::Object || k == Kind::EcmaArray || k == Kind::TypedObject;
}

double Amf0Value::toNumber() const
{
    return kind() == Kind::Number ? m_message->m_nodes[m_node].number : 0.0;
}

bool Amf0Value::toBool() const
{
    return kind() == Kind::Boolean && m_message->m_nodes[m_node].count != 0;
}

QByteArrayView Amf0Value::utf8() const
{
    if (kind() != Kind::String)
        return {};
    const Amf0Message::Node &n = m_message->m_nodes[m_node];
    return QByteArrayView(m_message->m_data.constData() + n.offset, qsizetype(n.count));
}

QString Amf0Value::toString() const
{
    const QByteArrayView bytes = utf8();
    return QString::fromUtf8(bytes.data(), bytes.size());
}

qsizetype Amf0Value::count() const
{
    const Kind k = kind();
    return k == Kind::StrictArray || hasProperties() ? qsizetype(m_message->m_nodes[m_node].count) : 0;
}

Amf0Value Amf0Value::item(qsizetype index) const
{
    if (kind() != Kind::StrictArray || index < 0 || index >= count())
        return {};
    quint32 i = m_node + 1;
    for (qsizetype k = 0; k < index; ++k)
        i = m_message->after(i);
    return Amf0Value(m_message, i);
}

Amf0Value Amf0Value::property(QByteArrayView key) const
{
    Amf0Value found;
    forEachProperty([&found, key](QByteArrayView name, const Amf0Value &value) {
        if (name == key)
            found = value;
    });
    return found;
}

QByteArrayView Amf0Value::alias() const
{
    if (kind() != Kind::TypedObject)
        return {};
    const Amf0Message::Node &n = m_message->m_nodes[m_node + 1];
    return QByteArrayView(m_message->m_data.constData() + n.offset, qsizetype(n.count));
}

QVariant Amf0Value::toVariant() const
{
    if (!m_message)
        return {};
    std::vector<QVariant> built;
    return Amf0Builder(*m_message, built).value(m_node);
}

Amf0Reader::Amf0Reader(const QByteArray &data, DecodeLimits limits)
{
    m_message.m_data = data;
    m_message.m_limits = limits;
}

Amf0Reader::~Amf0Reader() = default;
Amf0Reader::Amf0Reader(Amf0Reader &&) noexcept = default;
Amf0Reader &Amf0Reader::operator=(Amf0Reader &&) noexcept = default;

QVariant Amf0Reader::read()
{
    if (!m_message.decodeNext(Amf0Message::OneValue))
        return QVariant();
    return Amf0Builder(m_message, m_built).value(m_message.m_values.back());
}

QVariantList Amf0Reader::readAll()
{
    QVariantList values;
    const qsizetype first = m_message.size();
    while (!atEnd() && m_message.decodeNext(Amf0Message::ToTheEnd)) {
    }
    values.reserve(m_message.size() - first);
    Amf0Builder builder(m_message, m_built);
    for (qsizetype i = first; i < m_message.size(); ++i)
        builder.build(m_message.m_values[i],
                      [&values](auto &&...args) { values.emplaceBack(std::forward<decltype(args)>(args)...); });
    return values;
}

bool Amf0Reader::atEnd() const
{
    return m_message.m_pos >= m_message.m_data.size();
}

/// The encoding side of Amf0Writer.
class Amf0WriterPrivate
{
public:
    explicit Amf0WriterPrivate(Amf0Writer &writer) : m_w(writer), m_out(writer.m_data) {}

    void writeValue(const QVariant &value);

private:
    void putByte(uchar b) { m_out.append(char(b)); }
    void put16(quint16 v) { wire::appendU16(m_out, v); }
    void put32(quint32 v) { wire::appendU32(m_out, v); }
    void putDouble(double d) { wire::appendDouble(m_out, d); }
    void writeNumber(double d)
    {
        putByte(NumberMarker);
        putDouble(d);
    }
    void writeString(const QString &s) { writeUtf8(s.toUtf8()); }
    void writeUtf8(const QByteArray &utf8);
    bool writeKey(const QString &key);
    void writeNull() { putByte(NullMarker); }
    void writeUnsupported()
    {
        m_w.m_error = true;
        writeNull();
    }
    void writeObjectEnd()
    {
        put16(0);
        putByte(ObjectEndMarker);
    }
    template <typename Map> void writeProperties(const Map &map);
    void writeHashProperties(const QVariantHash &hash);
    void writeStrictArray(const QVariantList &list);
    void writeStringArray(const QStringList &list);
    void writeDate(const QDateTime &dt);
    void writeTyped(const QString &alias, const QVariantMap &fields);
    void writeOther(const QVariant &value);

    Amf0Writer &m_w;
    QByteArray &m_out;
};

void Amf0WriterPrivate::writeValue(const QVariant &value)
{
    if (const std::optional<double> number = numberValue(value)) {
        writeNumber(*number);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        writeNull();
        return;
    case QMetaType::Bool:
        putByte(BooleanMarker);
        putByte(value.toBool() ? 1 : 0);
        return;
    case QMetaType::QString:
        writeString(*static_cast<const QString *>(value.constData()));
        return;
    case QMetaType::QByteArray:
        if (m_w.m_byteArrayForm == Amf0Writer::ByteArrayForm::Amf3ByteArray)
            m_w.writeAmf3(value);
        else
            writeUtf8(*static_cast<const QByteArray *>(value.constData()));
        return;
    case QMetaType::QVariantMap:
        putByte(ObjectMarker);
        writeProperties(*static_cast<const QVariantMap *>(value.constData()));
        writeObjectEnd();
        return;
    case QMetaType::QVariantHash:
        putByte(ObjectMarker);
        writeHashProperties(*static_cast<const QVariantHash *>(value.constData()));
        writeObjectEnd();
        return;
    case QMetaType::QVariantList:
        writeStrictArray(*static_cast<const QVariantList *>(value.constData()));
        return;
    case QMetaType::QStringList:
        writeStringArray(*static_cast<const QStringList *>(value.constData()));
        return;
    case QMetaType::QDateTime:
        writeDate(*static_cast<const QDateTime *>(value.constData()));
        return;
    default:
        writeOther(value);
        return;
    }
}

void Amf0WriterPrivate::writeOther(const QVariant &value)
{
    const int type = value.typeId();
    if (type == qMetaTypeId<Undefined>()) {
        putByte(UndefinedMarker);
    } else if (type == qMetaTypeId<EcmaArray>()) {
        const QVariantMap &items = static_cast<const EcmaArray *>(value.constData())->items;
        putByte(EcmaArrayMarker);
        put32(quint32(items.size()));
        writeProperties(items);
        writeObjectEnd();
    } else if (type == qMetaTypeId<TypedObject>()) {
        const auto *typed = static_cast<const TypedObject *>(value.constData());
        writeTyped(typed->alias, typed->fields);
    } else if (type == qMetaTypeId<OrderedObject>()) {
        putByte(ObjectMarker);
        for (const auto &field : static_cast<const OrderedObject *>(value.constData())->fields) {
            if (writeKey(field.first))
                writeValue(field.second);
        }
        writeObjectEnd();
    } else if (const ClassRegistry::Entry *entry = ClassRegistry::instance().findByMetaType(type);
               entry && entry->encode) {
        writeTyped(entry->alias, entry->encode(value));
    } else {
        writeUnsupported();
    }
}

void Amf0WriterPrivate::writeUtf8(const QByteArray &utf8)
{
    if (utf8.size() <= 0xFFFF) {
        putByte(StringMarker);
        put16(quint16(utf8.size()));
    } else if (quint64(utf8.size()) <= 0xFFFFFFFFu) {
        putByte(LongStringMarker);
        put32(quint32(utf8.size()));
    } else {
        writeUnsupported();
        return;
    }
    m_out.append(utf8);
}

bool Amf0WriterPrivate::writeKey(const QString &key)
{
    const QByteArray utf8 = key.toUtf8();
    if (utf8.size() > 0xFFFF) {
        m_w.m_error = true;
        return false;
    }
    put16(quint16(utf8.size()));
    m_out.append(utf8);
    return true;
}

template <typename Map> void Amf0WriterPrivate::writeProperties(const Map &map)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (writeKey(it.key()))
            writeValue(it.value());
    }
}

void Amf0WriterPrivate::writeHashProperties(const QVariantHash &hash)
{
    // A hash has no order of its own; sorting keeps the output the same from run to run.
    QStringList keys = hash.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString &key : std::as_const(keys)) {
        if (writeKey(key))
            writeValue(hash.value(key));
    }
}

void Amf0WriterPrivate::writeStrictArray(const QVariantList &list)
{
    putByte(StrictArrayMarker);
    put32(quint32(list.size()));
    for (const QVariant &item : list)
        writeValue(item);
}

void Amf0WriterPrivate::writeStringArray(const QStringList &list)
{
    putByte(StrictArrayMarker);
    put32(quint32(list.size()));
    for (const QString &item : list)
        writeString(item);
}

void Amf0WriterPrivate::writeDate(const QDateTime &dt)
{
    putByte(DateMarker);
    putDouble(dt.isValid() ? double(dt.toMSecsSinceEpoch()) : std::nan(""));
    put16(0);
}

void Amf0WriterPrivate::writeTyped(const QString &alias, const QVariantMap &fields)
{
    const QByteArray utf8 = alias.toUtf8();
    if (utf8.size() > 0xFFFF) {
        writeUnsupported();
        return;
    }
    putByte(TypedObjectMarker);
    put16(quint16(utf8.size()));
    m_out.append(utf8);
    writeProperties(fields);
    writeObjectEnd();
}

Amf0Writer::Amf0Writer() = default;
Amf0Writer::~Amf0Writer() = default;
Amf0Writer::Amf0Writer(Amf0Writer &&) noexcept = default;
Amf0Writer &Amf0Writer::operator=(Amf0Writer &&) noexcept = default;

void Amf0Writer::writeAmf3(const QVariant &value)
{
    if (!m_amf3)
        m_amf3 = std::make_unique<Amf3Writer>();
    m_data.append(char(AvmPlusMarker));
    m_amf3->write(value);
    m_data.append(m_amf3->take());
    if (m_amf3->hasError())
        m_error = true;
}

void Amf0Writer::write(const QVariant &value)
{
    Amf0WriterPrivate(*this).writeValue(value);
}

void Amf0Writer::writeAll(const QVariantList &values)
{
    Amf0WriterPrivate d(*this);
    for (const QVariant &value : values)
        d.writeValue(value);
}

QByteArray Amf0Writer::take()
{
    return std::exchange(m_data, QByteArray());
}

QByteArray encodeAmf0(const QVariantList &values)
{
    Amf0Writer writer;
    writer.writeAll(values);
    return writer.take();
}

bool decodeAmf0(const QByteArray &data, QVariantList *values, DecodeError *error)
{
    Amf0Reader reader(data);
    QVariantList read = reader.readAll();
    if (values)
        *values = std::move(read);
    if (error)
        *error = reader.error();
    return !reader.hasError();
}

} // namespace ozo::amf
