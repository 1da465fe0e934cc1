/*
 * Turns shared-object messages into payload bytes and back. Both directions share one layout: the
 * name as a short string, three 32-bit words, then events, each a type byte, a 32-bit length and a
 * body. encode() builds every body through appendBody() before its header, while decode() walks
 * the headers and hands each body to decodeEvent(), which reads it through a BodyCursor. One bad
 * event or oversized string spoils the whole message in either direction.
 */
#include "protocol/rtmp/SharedObjectMessage.h"

#include "protocol/amf/Amf0.h"
#include "protocol/amf/BigEndian.h"
#include "protocol/rtmp/RtmpLogging.h"

namespace ozo::rtmp {

namespace {

constexpr int kHeaderFixedBytes = 12; // version, flags, reserved
constexpr int kEventHeaderBytes = 5;  // type, length

// The prefix is 16 bits wide and counts UTF-8 bytes, not characters. The size is tested before
// anything is written, so a refused string leaves the buffer as it was.
bool appendShortString(QByteArray &out, const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    if (utf8.size() > 0xFFFF)
        return false;
    wire::appendU16(out, quint32(utf8.size()));
    out.append(utf8);
    return true;
}

// Slot values come from the wire and go back to it (the server keeps and sends on what members
// write): a byte array that came as AMF3 must go out as one, not as text of its bytes.
amf::Amf0Writer valueWriter()
{
    amf::Amf0Writer w;
    w.setByteArrayForm(amf::Amf0Writer::ByteArrayForm::Amf3ByteArray);
    return w;
}

// Writes the body alone, because encode() must know its size before it can write the event's
// header.
bool appendBody(QByteArray &body, const SharedObjectEvent &e)
{
    switch (e.type) {
    case SharedObjectEvent::Use:
    case SharedObjectEvent::Release:
    case SharedObjectEvent::Clear:
    case SharedObjectEvent::UseSuccess:
        return true;
    case SharedObjectEvent::RequestChange:
    case SharedObjectEvent::Change: {
        if (!appendShortString(body, e.key))
            return false;
        amf::Amf0Writer w = valueWriter();
        w.write(e.value);
        body.append(w.data());
        return true;
    }
    case SharedObjectEvent::Success:
    case SharedObjectEvent::Remove:
    case SharedObjectEvent::RequestRemove:
        return appendShortString(body, e.key);
    case SharedObjectEvent::SendMessage: {
        amf::Amf0Writer w = valueWriter();
        // Here the method name is an AMF0 string value, not a short string as the slot names are;
        // decodeEvent() takes it back as the first value of the body.
        w.write(e.key);
        w.writeAll(e.arguments);
        body.append(w.data());
        return true;
    }
    case SharedObjectEvent::Status:
        return appendShortString(body, e.key) && appendShortString(body, e.level);
    default:
        // An unknown type goes out with the bytes it came in with, so decoding and encoding again
        // keeps it intact.
        body.append(e.body);
        return true;
    }
}

// Reads within [p, end); every length is checked against what is left before use.
class BodyCursor
{
public:
    BodyCursor(const char *p, qsizetype size) : m_p(p), m_end(p + size) {}
    qsizetype left() const { return m_end - m_p; }
    bool atEnd() const { return m_p >= m_end; }

    bool readShortString(QString *out)
    {
        if (left() < 2)
            return false;
        const qsizetype length = wire::readU16(reinterpret_cast<const uchar *>(m_p));
        // The two prefix bytes are still counted in left(), so they are taken off first. The
        // cursor moves only on success.
        if (left() - 2 < length)
            return false;
        *out = QString::fromUtf8(m_p + 2, length);
        m_p += 2 + length;
        return true;
    }

    /// One AMF0 value; sets *error on failure.
    bool readValue(QVariant *out, SharedObjectMessage::DecodeError *error)
    {
        // fromRawData() wraps the payload's bytes without copying them, so the payload must
        // outlive this reader. The reader sees everything left in the body, and its position then
        // tells where the next value starts.
        amf::Amf0Reader r(QByteArray::fromRawData(m_p, left()));
        *out = r.read();
        if (r.hasError()) {
            *error = r.error() == amf::DecodeError::Truncated ? SharedObjectMessage::DecodeError::Truncated
                                                              : SharedObjectMessage::DecodeError::BadValue;
            return false;
        }
        m_p += r.position();
        return true;
    }

private:
    const char *m_p;
    const char *m_end;
};

// Decodes one event body and appends what it holds to the list. Slots read before a failure stay
// in the list, which does no harm because decode() then drops the whole message.
bool decodeEvent(quint8 type, const char *p, qsizetype size, QList<SharedObjectEvent> *events,
                 SharedObjectMessage::DecodeError *error)
{
    using Error = SharedObjectMessage::DecodeError;
    BodyCursor c(p, size);
    SharedObjectEvent e;
    e.type = type;
    switch (type) {
    case SharedObjectEvent::Use:
    case SharedObjectEvent::Release:
    case SharedObjectEvent::Clear:
    case SharedObjectEvent::UseSuccess:
        events->append(e);
        return true;
    case SharedObjectEvent::RequestChange:
    case SharedObjectEvent::Change:
        // An empty body is accepted and gives one event without a key; the loop below would
        // otherwise add nothing and lose the event.
        if (c.atEnd()) {
            events->append(e);
            return true;
        }
        // Several slots may share one event; each becomes an event of its own.
        while (!c.atEnd()) {
            SharedObjectEvent slot;
            slot.type = type;
            if (!c.readShortString(&slot.key)) {
                *error = Error::Truncated;
                return false;
            }
            if (!c.readValue(&slot.value, error))
                return false;
            events->append(slot);
        }
        return true;
    case SharedObjectEvent::Success:
    case SharedObjectEvent::Remove:
    case SharedObjectEvent::RequestRemove:
        if (c.atEnd()) {
            events->append(e);
            return true;
        }
        // A body naming "a" and "b" gives two events of this type, in that order.
        while (!c.atEnd()) {
            SharedObjectEvent slot;
            slot.type = type;
            if (!c.readShortString(&slot.key)) {
                *error = Error::Truncated;
                return false;
            }
            events->append(slot);
        }
        return true;
    case SharedObjectEvent::SendMessage: {
        QVariantList values;
        while (!c.atEnd()) {
            QVariant v;
            if (!c.readValue(&v, error))
                return false;
            values.append(v);
        }
        // An empty body leaves both the method name and the arguments empty. Otherwise the first
        // value must be a string, and taking it out leaves just the arguments.
        if (!values.isEmpty()) {
            if (values.at(0).typeId() != QMetaType::QString) {
                *error = Error::BadValue;
                return false;
            }
            e.key = values.takeFirst().toString();
            e.arguments = values;
        }
        events->append(e);
        return true;
    }
    case SharedObjectEvent::Status:
        if (!c.readShortString(&e.key) || !c.readShortString(&e.level)) {
            *error = Error::Truncated;
            return false;
        }
        events->append(e);
        return true;
    default:
        // This constructor copies the bytes, so the event does not depend on the payload's
        // lifetime.
        e.body = QByteArray(p, size);
        events->append(e);
        return true;
    }
}

} // namespace

QByteArray SharedObjectMessage::encode() const
{
    QByteArray out;
    if (!appendShortString(out, name)) {
        qCWarning(lcRtmp) << "shared object name too long to send";
        return {};
    }
    wire::appendU32(out, version);
    wire::appendU32(out, persistent ? kPersistentFlags : 0);
    wire::appendU32(out, 0);
    QByteArray body;
    for (const SharedObjectEvent &e : events) {
        // One buffer serves all events, so it must be emptied before each or the previous body
        // would be sent again.
        body.clear();
        if (!appendBody(body, e)) {
            qCWarning(lcRtmp) << "shared object event key too long to send";
            return {};
        }
        wire::appendU8(out, e.type);
        wire::appendU32(out, quint32(body.size()));
        out.append(body);
    }
    return out;
}

std::optional<SharedObjectMessage> SharedObjectMessage::decode(const QByteArray &payload, DecodeError *error)
{
    DecodeError e = DecodeError::None;
    SharedObjectMessage m;
    BodyCursor header(payload.constData(), payload.size());
    // Checking all twelve bytes here is what lets the words below be read without further tests.
    if (!header.readShortString(&m.name) || header.left() < kHeaderFixedBytes) {
        if (error)
            *error = DecodeError::Truncated;
        return std::nullopt;
    }
    const auto *base = reinterpret_cast<const uchar *>(payload.constData());
    // The offset just past the name. For the name "so" it is 2 + 2 = 4, so the version is at 4,
    // the flags at 8, the reserved word at 12 and the first event at 16.
    qsizetype at = payload.size() - header.left();
    m.version = wire::readU32(base + at);
    // Any nonzero flags word counts as persistent, while encode() writes kPersistentFlags, so
    // another nonzero value is not kept.
    m.persistent = wire::readU32(base + at + 4) != 0;
    at += kHeaderFixedBytes;

    while (at < payload.size()) {
        if (payload.size() - at < kEventHeaderBytes) {
            e = DecodeError::Truncated;
            break;
        }
        const quint8 type = base[at];
        const quint32 length = wire::readU32(base + at + 1);
        at += kEventHeaderBytes;
        // Compared as 64-bit unsigned numbers before the cast below, so a huge length cannot turn
        // negative and pass.
        if (quint64(length) > quint64(payload.size() - at)) {
            e = DecodeError::Truncated;
            break;
        }
        if (!decodeEvent(type, payload.constData() + at, qsizetype(length), &m.events, &e))
            break;
        at += qsizetype(length);
    }
    if (error)
        *error = e;
    if (e != DecodeError::None)
        return std::nullopt;
    return m;
}

} // namespace ozo::rtmp
