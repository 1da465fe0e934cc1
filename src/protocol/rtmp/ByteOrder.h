/*
 * Converts unsigned integers to and from raw bytes: the read functions build a quint32 from a
 * pointer, and the append functions add a value's bytes to the end of a QByteArray. Fields are
 * most significant byte first, except in the two Le functions. Appending keeps just the low bits
 * that fit the field.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

// Big-endian field helpers for the RTMP codecs. Callers check the bytes left before reading.
namespace ozo::rtmp::wire {

inline quint32 readU16(const uchar *p) { return (quint32(p[0]) << 8) | p[1]; }
inline quint32 readU24(const uchar *p) { return (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2]; }
// Widening before the shift keeps the top byte unsigned; a plain uchar would promote to int, where
// 0xFF << 24 does not fit.
inline quint32 readU32(const uchar *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}
inline quint32 readU32Le(const uchar *p)
{
    return (quint32(p[3]) << 24) | (quint32(p[2]) << 16) | (quint32(p[1]) << 8) | p[0];
}

inline void appendU8(QByteArray &out, quint32 v) { out.append(char(v & 0xff)); }
inline void appendU16(QByteArray &out, quint32 v)
{
    const char b[2] = {char((v >> 8) & 0xff), char(v & 0xff)};
    out.append(b, 2);
}
inline void appendU24(QByteArray &out, quint32 v)
{
    const char b[3] = {char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
    out.append(b, 3);
}
inline void appendU32(QByteArray &out, quint32 v)
{
    const char b[4] = {char((v >> 24) & 0xff), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
    out.append(b, 4);
}
inline void appendU32Le(QByteArray &out, quint32 v)
{
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.append(b, 4);
}

} // namespace ozo::rtmp::wire
