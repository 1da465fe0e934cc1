/*
 * Turns a packet into bytes and back through two small cursors, one that checks the bytes left
 * before each field it reads and one that appends. Both follow the same order: version, header
 * count, headers, message count, messages, so a change in one direction needs its match in the
 * other. Failure travels differently: a read returns false and decoding stops there, while the
 * writer notes the failure, carries on and gives empty bytes at the end.
 */
#include "protocol/remoting/AmfPacket.h"

#include "protocol/amf/Amf0.h"
#include "protocol/amf/BigEndian.h"

#include <QtEndian>

namespace ozo::remoting {

namespace {

constexpr quint32 UnknownLength = 0xFFFFFFFF;

// Keeps a reference to the bytes, so they must outlive the reader. A false return can leave the
// position past a length prefix already read, so reading cannot resume after one.
class PacketReader
{
public:
    PacketReader(const QByteArray &bytes, amf::DecodeLimits limits) : m_bytes(bytes), m_limits(limits) {}

    bool u8(quint8 *v)
    {
        if (left() < 1)
            return false;
        *v = quint8(m_bytes.at(m_pos++));
        return true;
    }
    bool u16(quint16 *v)
    {
        if (left() < 2)
            return false;
        *v = qFromBigEndian<quint16>(m_bytes.constData() + m_pos);
        m_pos += 2;
        return true;
    }
    bool u32(quint32 *v)
    {
        if (left() < 4)
            return false;
        *v = qFromBigEndian<quint32>(m_bytes.constData() + m_pos);
        m_pos += 4;
        return true;
    }
    bool utf(QString *s)
    {
        quint16 n;
        if (!u16(&n) || left() < n)
            return false;
        *s = QString::fromUtf8(m_bytes.constData() + m_pos, n);
        m_pos += n;
        return true;
    }
    /// A length-prefixed AMF0 value, kept as bytes; a value of unknown length is measured by reading it.
    bool value(QByteArray *bytes)
    {
        quint32 n;
        if (!u32(&n))
            return false;
        // The length is the position where the AMF0 reader stops: a value that is just the null
        // marker (0x05) gives n = 1. The copy below then takes only those bytes, and the next
        // entry starts right after them.
        if (n == UnknownLength) {
            amf::Amf0Reader reader(m_bytes.mid(m_pos), m_limits);
            reader.read();
            if (reader.hasError())
                return false;
            n = quint32(reader.position());
        }
        if (qint64(n) > qint64(left()))
            return false;
        *bytes = m_bytes.mid(m_pos, n);
        m_pos += n;
        return true;
    }
    bool atEnd() const { return m_pos == m_bytes.size(); }

private:
    qsizetype left() const { return m_bytes.size() - m_pos; }

    const QByteArray &m_bytes;
    amf::DecodeLimits m_limits;
    qsizetype m_pos = 0;
};

class PacketWriter
{
public:
    void u8(quint8 v) { m_out.append(char(v)); }
    void u16(quint16 v) { wire::appendU16(m_out, v); }
    void u32(quint32 v) { wire::appendU32(m_out, v); }
    void utf(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        if (utf8.size() > 0xFFFF) {
            m_failed = true;
            return;
        }
        u16(quint16(utf8.size()));
        m_out.append(utf8);
    }
    void value(const QByteArray &bytes)
    {
        // 0xFFFFFFFF itself is refused too, since a reader would take it for an unknown length;
        // 0xFFFFFFFE is the largest that fits.
        if (quint64(bytes.size()) >= UnknownLength) {
            m_failed = true;
            return;
        }
        u32(quint32(bytes.size()));
        m_out.append(bytes);
    }
    QByteArray result() const { return m_failed ? QByteArray() : m_out; }

private:
    QByteArray m_out;
    bool m_failed = false;
};

} // namespace

QByteArray AmfPacket::encode() const
{
    // Checked before the casts below, which would wrap: 65536 headers would be announced as 0.
    if (headers.size() > 0xFFFF || messages.size() > 0xFFFF)
        return {};
    PacketWriter w;
    w.u16(version);
    w.u16(quint16(headers.size()));
    for (const Header &header : headers) {
        w.utf(header.name);
        w.u8(header.mustUnderstand ? 1 : 0);
        w.value(header.value);
    }
    w.u16(quint16(messages.size()));
    for (const Message &message : messages) {
        w.utf(message.targetUri);
        w.utf(message.responseUri);
        w.value(message.body);
    }
    return w.result();
}

bool AmfPacket::decode(const QByteArray &bytes, AmfPacket *packet, amf::DecodeLimits limits)
{
    PacketReader r(bytes, limits);
    // Filled apart and copied out only after the last check, so a failed decode leaves *packet as
    // it was.
    AmfPacket p;
    quint16 headerCount;
    if (!r.u16(&p.version) || !r.u16(&headerCount))
        return false;
    // No reservation from the counts: each entry is read, and checked, in turn.
    for (quint16 i = 0; i < headerCount; ++i) {
        Header header;
        quint8 mustUnderstand;
        if (!r.utf(&header.name) || !r.u8(&mustUnderstand) || !r.value(&header.value))
            return false;
        // Any nonzero byte counts as set; encode() writes it back as 1.
        header.mustUnderstand = mustUnderstand != 0;
        p.headers.append(header);
    }
    quint16 messageCount;
    if (!r.u16(&messageCount))
        return false;
    for (quint16 i = 0; i < messageCount; ++i) {
        Message message;
        if (!r.utf(&message.targetUri) || !r.utf(&message.responseUri) || !r.value(&message.body))
            return false;
        p.messages.append(message);
    }
    if (!r.atEnd())
        return false;
    *packet = p;
    return true;
}

} // namespace ozo::remoting
