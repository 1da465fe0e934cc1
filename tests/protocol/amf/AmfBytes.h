/*
 * Builds byte strings by appending: small big-endian primitives at the bottom, and on top of them
 * one method per AMF0 marker, all returning the object so that calls chain in wire order. Nothing
 * checks the structure, so the caller supplies keys, counts and the closing objectEnd().
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstring>

/// Assembles AMF0 bytes by hand, apart from the writer under test, so fixtures can hold key
/// orders, counts and markers the writer would never produce.
class AmfBytes
{
public:
    AmfBytes &byte(quint8 b)
    {
        m_bytes.append(char(b));
        return *this;
    }
    AmfBytes &u16(quint16 v)
    {
        char b[2];
        qToBigEndian(v, b);
        m_bytes.append(b, 2);
        return *this;
    }
    AmfBytes &u32(quint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        m_bytes.append(b, 4);
        return *this;
    }
    AmfBytes &raw(const QByteArray &bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    AmfBytes &doubleBits(double d)
    {
        // Copying the bits gives an integer that can be byte-swapped without breaking aliasing
        // rules: 1.5 becomes 3f f8 and six zero bytes.
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        char b[8];
        qToBigEndian(bits, b);
        m_bytes.append(b, 8);
        return *this;
    }

    AmfBytes &number(double d) { return byte(0x00).doubleBits(d); }
    AmfBytes &boolean(bool b) { return byte(0x01).byte(b ? 1 : 0); }
    AmfBytes &string(const QString &s)
    {
        // The length counts UTF-8 bytes, not characters, and must fit in 16 bits; longString()
        // takes more than 65535.
        const QByteArray utf8 = s.toUtf8();
        return byte(0x02).u16(quint16(utf8.size())).raw(utf8);
    }
    AmfBytes &longString(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        return byte(0x0C).u32(quint32(utf8.size())).raw(utf8);
    }
    AmfBytes &key(const QString &k)
    {
        const QByteArray utf8 = k.toUtf8();
        return u16(quint16(utf8.size())).raw(utf8);
    }
    AmfBytes &object() { return byte(0x03); }
    AmfBytes &null() { return byte(0x05); }
    AmfBytes &undefined() { return byte(0x06); }
    AmfBytes &reference(quint16 index) { return byte(0x07).u16(index); }
    AmfBytes &ecmaArray(quint32 count) { return byte(0x08).u32(count); }
    // An empty key followed by 0x09, so 00 00 09 on the wire.
    AmfBytes &objectEnd() { return u16(0).byte(0x09); }
    AmfBytes &strictArray(quint32 count) { return byte(0x0A).u32(count); }
    AmfBytes &date(double ms) { return byte(0x0B).doubleBits(ms).u16(0); }
    AmfBytes &typed(const QString &alias)
    {
        const QByteArray utf8 = alias.toUtf8();
        return byte(0x10).u16(quint16(utf8.size())).raw(utf8);
    }

    qsizetype size() const { return m_bytes.size(); }
    QByteArray bytes() const { return m_bytes; }
    // Lets a finished chain be used directly where a QByteArray is expected.
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
