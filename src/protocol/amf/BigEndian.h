#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstring>

// The big-endian fields AMF0, AMF3 and the remoting packet around them have in common; a number is
// an IEEE 754 double in both formats. Readers check the bytes left before they read.
namespace ozo::amf::wire {

inline double readDouble(const char *p)
{
    const quint64 bits = qFromBigEndian<quint64>(p);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

inline void appendU16(QByteArray &out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

inline void appendU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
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

} // namespace ozo::amf::wire
