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
#include <map>
#include <utility>

namespace ozo::amf {

namespace {

using namespace amf0;

// A reference is three bytes on the wire; what it stands for is counted on top of that.
constexpr qsizetype ReferenceBytes = 3;

inline quint16 be16(const char *p) { return qFromBigEndian<quint16>(p); }
inline quint32 be32(const char *p) { return qFromBigEndian<quint32>(p); }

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
        quint64 words[Words] = {};   ///< the bytes, zero after the end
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

/// The decoding loop of Amf0Reader, working on raw pointers into the reader's buffer.
///
/// A value is handed to a sink as the arguments of its QVariant constructor, so that it is built
/// in place in the list or map that holds it: moving a QVariant just written costs a stalled
/// load per element, which showed as a quarter of the time on arrays of numbers.
class Amf0ReaderPrivate
{
public:
    explicit Amf0ReaderPrivate(Amf0Reader &reader)
        : m_r(reader)
        , m_begin(reader.m_data.constData())
        , m_p(m_begin + reader.m_pos)
        , m_end(m_begin + reader.m_data.size())
        , m_strings(stringCache())
    {
    }
    ~Amf0ReaderPrivate() { m_r.m_pos = m_p - m_begin; }

    bool atEnd() const { return m_p >= m_end; }
    bool failed() const { return m_r.m_error != DecodeError::None; }

    /// Reads one value and calls sink(constructor arguments...) with it, only if it succeeds.
    template<typename Sink>
    void readValue(Sink &&sink);

private:
    using PropertyMap = std::map<QString, QVariant>;

    QVariant fail(DecodeError error)
    {
        if (m_r.m_error == DecodeError::None)
            m_r.m_error = error;
        return QVariant();
    }
    qsizetype left() const { return m_end - m_p; }
    qsizetype expandedPosition() const { return (m_p - m_begin) + m_r.m_expandedExtra; }

    template<typename Sink>
    void readString(qsizetype lengthBytes, Sink &sink);
    QVariant readReference();
    QVariant readObject();
    QVariant readEcmaArray();
    QVariant readStrictArray();
    QVariant readDate();
    QVariant readTypedObject();
    QVariant readAvmPlus();
    bool readProperties(PropertyMap *properties);

    struct Complex
    {
        qsizetype startExpanded = 0;
        qsizetype slot = 0;
        int savedDeepest = 0;
    };
    bool beginComplex(Complex *c);
    QVariant endComplex(const Complex &c, QVariant value);

    Amf0Reader &m_r;
    const char *const m_begin;
    const char *m_p;
    const char *const m_end;
    ShortStringCache &m_strings;
};

template<typename Sink>
void Amf0ReaderPrivate::readValue(Sink &&sink)
{
    if (m_p >= m_end) {
        fail(DecodeError::Truncated);
        return;
    }
    // For the values built by a helper that may fail.
    auto deliver = [this, &sink](QVariant value) {
        if (!failed())
            sink(std::move(value));
    };
    const uchar marker = uchar(*m_p++);
    switch (marker) {
    case NumberMarker: {
        if (left() < 8) {
            fail(DecodeError::Truncated);
            return;
        }
        const double d = wire::readDouble(m_p);
        m_p += 8;
        sink(d);
        return;
    }
    case BooleanMarker:
        if (left() < 1) {
            fail(DecodeError::Truncated);
            return;
        }
        sink(bool(*m_p++ != 0));
        return;
    case StringMarker:
        readString(2, sink);
        return;
    case LongStringMarker:
    case XmlDocumentMarker:
        readString(4, sink);
        return;
    case NullMarker:
        sink();
        return;
    case UndefinedMarker:
        sink(QVariant::fromValue(Undefined{}));
        return;
    case ObjectMarker:
        deliver(readObject());
        return;
    case ReferenceMarker:
        deliver(readReference());
        return;
    case EcmaArrayMarker:
        deliver(readEcmaArray());
        return;
    case StrictArrayMarker:
        deliver(readStrictArray());
        return;
    case DateMarker:
        deliver(readDate());
        return;
    case TypedObjectMarker:
        deliver(readTypedObject());
        return;
    case AvmPlusMarker:
        deliver(readAvmPlus());
        return;
    case MovieclipMarker:
    case UnsupportedMarker:
    case RecordsetMarker:
        fail(DecodeError::Unsupported);
        return;
    default:
        // Includes the object end marker where a value was expected.
        fail(DecodeError::UnknownMarker);
        return;
    }
}

template<typename Sink>
void Amf0ReaderPrivate::readString(qsizetype lengthBytes, Sink &sink)
{
    if (left() < lengthBytes) {
        fail(DecodeError::Truncated);
        return;
    }
    const qsizetype n = lengthBytes == 2 ? qsizetype(be16(m_p)) : qsizetype(be32(m_p));
    m_p += lengthBytes;
    if (left() < n) {
        fail(DecodeError::Truncated);
        return;
    }
    const char *s = m_p;
    m_p += n;
    if (n <= ShortStringCache::MaxLength)
        sink(m_strings.get(s, n, m_end));
    else
        sink(QString::fromUtf8(s, n));
}

QVariant Amf0ReaderPrivate::readReference()
{
    if (left() < 2)
        return fail(DecodeError::Truncated);
    const qsizetype index = be16(m_p);
    m_p += 2;
    if (index >= m_r.m_references.size() || m_r.m_references[index].expandedBytes < 0)
        return fail(DecodeError::BadReference);
    // The copy counts where it lands: its nesting adds to the depth here and its size to the
    // size of the tree, so references cannot build what plain nesting is not allowed to.
    const Amf0Reader::Reference &ref = m_r.m_references[index];
    if (m_r.m_depth + ref.height > m_r.m_limits.maxDepth)
        return fail(DecodeError::TooDeep);
    m_r.m_deepest = std::max(m_r.m_deepest, m_r.m_depth + ref.height);
    m_r.m_expandedExtra += std::max<qsizetype>(0, ref.expandedBytes - ReferenceBytes);
    if (expandedPosition() > m_r.m_limits.maxExpandedBytes)
        return fail(DecodeError::TooLarge);
    return ref.value;
}

// Complex values take their reference index when they start, so a parent comes before its
// children; the slot can be referred to only once the value is complete.
bool Amf0ReaderPrivate::beginComplex(Complex *c)
{
    if (m_r.m_depth >= m_r.m_limits.maxDepth) {
        fail(DecodeError::TooDeep);
        return false;
    }
    if (m_r.m_references.size() >= m_r.m_limits.maxReferences) {
        fail(DecodeError::TooLarge);
        return false;
    }
    c->slot = m_r.m_references.size();
    m_r.m_references.append(Amf0Reader::Reference{});
    ++m_r.m_depth;
    c->savedDeepest = m_r.m_deepest;
    m_r.m_deepest = m_r.m_depth;
    return true;
}

QVariant Amf0ReaderPrivate::endComplex(const Complex &c, QVariant value)
{
    const int height = m_r.m_deepest - m_r.m_depth + 1;
    --m_r.m_depth;
    m_r.m_deepest = std::max(c.savedDeepest, m_r.m_deepest);
    Amf0Reader::Reference &ref = m_r.m_references[c.slot];
    ref.value = value;
    ref.expandedBytes = expandedPosition() - c.startExpanded;
    ref.height = height;
    return value;
}

bool Amf0ReaderPrivate::readProperties(PropertyMap *properties)
{
    for (;;) {
        if (left() < 2) {
            fail(DecodeError::Truncated);
            return false;
        }
        const qsizetype n = be16(m_p);
        m_p += 2;
        // The empty key is the end only when the end marker follows; otherwise it is a key.
        if (n == 0 && m_p < m_end && uchar(*m_p) == ObjectEndMarker) {
            ++m_p;
            return true;
        }
        if (left() < n || (n == 0 && m_p >= m_end)) {
            fail(DecodeError::Truncated);
            return false;
        }
        QString key = n <= ShortStringCache::MaxLength ? m_strings.get(m_p, n, m_end) : QString::fromUtf8(m_p, n);
        m_p += n;
        // Senders mostly write keys in order, so the end is the likely place; a repeated key keeps
        // its last value, as a script object would.
        readValue([properties, &key](auto &&...args) {
            const auto before = properties->size();
            const auto it = properties->try_emplace(properties->end(), std::move(key), args...);
            if (properties->size() == before)
                it->second = QVariant(std::forward<decltype(args)>(args)...);
        });
        if (failed())
            return false;
    }
}

QVariant Amf0ReaderPrivate::readObject()
{
    Complex c{expandedPosition() - 1};
    if (!beginComplex(&c))
        return QVariant();
    PropertyMap properties;
    if (!readProperties(&properties))
        return QVariant();
    return endComplex(c, QVariant(QVariantMap(std::move(properties))));
}

QVariant Amf0ReaderPrivate::readEcmaArray()
{
    Complex c{expandedPosition() - 1};
    // The count is only a hint and servers get it wrong; the end marker is what ends the array.
    if (left() < 4)
        return fail(DecodeError::Truncated);
    m_p += 4;
    if (!beginComplex(&c))
        return QVariant();
    PropertyMap properties;
    if (!readProperties(&properties))
        return QVariant();
    return endComplex(c, QVariant::fromValue(EcmaArray{QVariantMap(std::move(properties))}));
}

QVariant Amf0ReaderPrivate::readStrictArray()
{
    Complex c{expandedPosition() - 1};
    if (left() < 4)
        return fail(DecodeError::Truncated);
    const quint32 count = be32(m_p);
    m_p += 4;
    // Every element takes at least its marker byte, so a count beyond the bytes left cannot be
    // honest; checking it first keeps the reservation below bounded by the input's size.
    if (qint64(count) > qint64(left()))
        return fail(DecodeError::Truncated);
    if (!beginComplex(&c))
        return QVariant();
    QVariantList items;
    items.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        readValue([&items](auto &&...args) { items.emplaceBack(std::forward<decltype(args)>(args)...); });
        if (failed())
            return QVariant();
    }
    return endComplex(c, QVariant(std::move(items)));
}

QVariant Amf0ReaderPrivate::readDate()
{
    if (left() < 10)
        return fail(DecodeError::Truncated);
    const double ms = wire::readDouble(m_p);
    // Followed by a time-zone field that senders set to 0 and readers ignore.
    m_p += 10;
    if (!(std::fabs(ms) <= MaxDateMs))
        return QVariant(QDateTime());
    return QVariant(QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC));
}

QVariant Amf0ReaderPrivate::readTypedObject()
{
    Complex c{expandedPosition() - 1};
    if (left() < 2)
        return fail(DecodeError::Truncated);
    const qsizetype n = be16(m_p);
    m_p += 2;
    if (left() < n)
        return fail(DecodeError::Truncated);
    const QString alias = n <= ShortStringCache::MaxLength ? m_strings.get(m_p, n, m_end) : QString::fromUtf8(m_p, n);
    m_p += n;
    if (!beginComplex(&c))
        return QVariant();
    PropertyMap properties;
    if (!readProperties(&properties))
        return QVariant();
    return endComplex(c, ClassRegistry::instance().decodeTyped(alias, QVariantMap(std::move(properties))));
}

QVariant Amf0ReaderPrivate::readAvmPlus()
{
    if (!m_r.m_amf3)
        m_r.m_amf3 = std::make_unique<Amf3Reader>(m_r.m_data, m_r.m_limits);
    // The AMF3 value nests inside the AMF0 one: same depth, same expansion budget.
    QVariant value = m_r.m_amf3->readEmbedded(m_p - m_begin, m_r.m_depth, &m_r.m_expandedExtra, &m_r.m_deepest);
    m_p = m_begin + m_r.m_amf3->position();
    if (m_r.m_amf3->hasError())
        return fail(m_r.m_amf3->error());
    return value;
}

Amf0Reader::Amf0Reader(const QByteArray &data, DecodeLimits limits)
    : m_data(data)
    , m_limits(limits)
{
}

Amf0Reader::~Amf0Reader() = default;
Amf0Reader::Amf0Reader(Amf0Reader &&) noexcept = default;
Amf0Reader &Amf0Reader::operator=(Amf0Reader &&) noexcept = default;

QVariant Amf0Reader::read()
{
    QVariant value;
    if (hasError())
        return value;
    Amf0ReaderPrivate d(*this);
    d.readValue([&value](auto &&...args) { value = QVariant(std::forward<decltype(args)>(args)...); });
    return value;
}

QVariantList Amf0Reader::readAll()
{
    QVariantList values;
    if (hasError())
        return values;
    Amf0ReaderPrivate d(*this);
    while (!d.atEnd() && !d.failed())
        d.readValue([&values](auto &&...args) { values.emplaceBack(std::forward<decltype(args)>(args)...); });
    return values;
}

bool Amf0Reader::atEnd() const
{
    return m_pos >= m_data.size();
}

/// The encoding side of Amf0Writer.
class Amf0WriterPrivate
{
public:
    explicit Amf0WriterPrivate(Amf0Writer &writer)
        : m_w(writer)
        , m_out(writer.m_data)
    {
    }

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
    template<typename Map>
    void writeProperties(const Map &map);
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

template<typename Map>
void Amf0WriterPrivate::writeProperties(const Map &map)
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
