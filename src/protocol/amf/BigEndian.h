#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstring>

// The big-endian fields of the wire formats we own: AMF0, AMF3, the remoting packet around them and
// RTMP's chunks and messages (with the one little-endian field RTMP has, the message stream id). A
// number is an IEEE 754 double in both AMF formats. Readers check the bytes left before they read.
namespace ozo::wire {

inline quint32 readU16(const uchar *p)
{
    return qFromBigEndian<quint16>(p);
}
inline quint32 readU24(const uchar *p)
{
    return (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2];
}
inline quint32 readU32(const uchar *p)
{
    return qFromBigEndian<quint32>(p);
}
inline quint32 readU32Le(const uchar *p)
{
    return qFromLittleEndian<quint32>(p);
}

inline double readDouble(const char *p)
{
    const quint64 bits = qFromBigEndian<quint64>(p);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

inline void appendU8(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xff));
}

inline void appendU16(QByteArray &out, quint32 v)
{
    char b[2];
    qToBigEndian(quint16(v), b);
    out.append(b, 2);
}

inline void appendU24(QByteArray &out, quint32 v)
{
    const char b[3] = {char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
    out.append(b, 3);
}

inline void appendU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

inline void appendU32Le(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

inline void appendDouble(QByteArray &out, double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    char b[8];
    qToBigEndian(bits, b);
    out.append(b, 8);
}

} // namespace ozo::wire
