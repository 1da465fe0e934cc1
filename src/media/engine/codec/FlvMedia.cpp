/*
 * Builds and parses FLV media bodies: a short header followed by H.264 or Speex data. The
 * encoder's start-code stream is split into NAL units, which are then written with length
 * prefixes. Nothing is kept between calls.
 */
#include "media/engine/codec/FlvMedia.h"

namespace FlvMedia {

QList<QByteArray> splitAnnexB(const QByteArray &s)
{
    QList<QByteArray> out;
    const qsizetype n = s.size();
    // -1 until the first start code; bytes before it are ignored.
    qsizetype start = -1;
    qsizetype i = 0;
    while (i + 2 < n) {
        if (s[i] == 0 && s[i + 1] == 0 && s[i + 2] == 1) {
            if (start >= 0) {
                qsizetype end = i;
                // In 00 00 01 65 AA 00 00 00 01 the second code is found at index 6; stepping back
                // to 5 leaves the unit 65 AA.
                while (end > start && s[end - 1] == 0)
                    --end; // the zero of a four-byte start code
                out.append(s.mid(start, end - start));
            }
            i += 3;
            start = i;
        } else {
            ++i;
        }
    }
    // The last unit has no code after it and runs to the end.
    if (start >= 0 && start < n)
        out.append(s.mid(start));
    return out;
}

static void put16(QByteArray &b, int v)
{
    b.append(char((v >> 8) & 0xff));
    b.append(char(v & 0xff));
}

QByteArray avcSequenceHeader(const QByteArray &sps, const QByteArray &pps)
{
    QByteArray b;
    b.append(char(0x17));
    b.append(char(0x00));
    b.append(3, char(0));
    b.append(char(1)); // configuration version
    // Profile, compatibility and level are copied from the SPS, after its NAL header byte; a too
    // short SPS gets fixed values.
    b.append(sps.size() > 3 ? sps[1] : char(66));
    b.append(sps.size() > 3 ? sps[2] : char(0));
    b.append(sps.size() > 3 ? sps[3] : char(30));
    b.append(char(0xff)); // four-byte NAL lengths
    b.append(char(0xe1)); // one SPS
    put16(b, int(sps.size()));
    b.append(sps);
    b.append(char(1)); // one PPS
    put16(b, int(pps.size()));
    b.append(pps);
    return b;
}

QByteArray avcPicture(bool keyFrame, int cts, const QList<QByteArray> &nalUnits)
{
    QByteArray b;
    // The high four bits are 1 for a key frame and 2 otherwise; the low four, 7, mean H.264.
    b.append(char(keyFrame ? 0x17 : 0x27));
    b.append(char(0x01));
    b.append(char((cts >> 16) & 0xff));
    b.append(char((cts >> 8) & 0xff));
    b.append(char(cts & 0xff));
    for (const QByteArray &nal : nalUnits) {
        // Big-endian length: a unit of 300 bytes is preceded by 00 00 01 2C.
        const quint32 len = quint32(nal.size());
        b.append(char(len >> 24));
        b.append(char((len >> 16) & 0xff));
        b.append(char((len >> 8) & 0xff));
        b.append(char(len & 0xff));
        b.append(nal);
    }
    return b;
}

QByteArray speexPacket(const QByteArray &packet)
{
    return QByteArray(1, char(0xb2)) + packet;
}

VideoBody parseVideo(const QByteArray &body)
{
    VideoBody v;
    // Too short for the five header bytes, so the default body is returned.
    if (body.size() < 5)
        return v;
    const auto first = quint8(body[0]);
    if ((first & 0x0f) != 7) {
        v.kind = VideoBody::Other;
        return v;
    }
    v.keyFrame = (first >> 4) == 1;
    int cts = (quint8(body[2]) << 16) | (quint8(body[3]) << 8) | quint8(body[4]);
    // The offset is a signed 24-bit number: FF FF FE reads as 16777214 and becomes -2.
    if (cts & 0x800000)
        cts -= 0x1000000;
    v.compositionTimeMs = cts;
    v.data = body.mid(5);
    switch (quint8(body[1])) {
    case 0:
        v.kind = VideoBody::SequenceHeader;
        break;
    case 1:
        v.kind = VideoBody::Picture;
        break;
    default:
        v.kind = VideoBody::Other;
    }
    return v;
}

QByteArray parseSpeex(const QByteArray &body)
{
    // The high four bits name the codec: 0xb2 gives 11, Speex. Other codecs and bodies without
    // data give an empty result.
    if (body.size() < 2 || (quint8(body[0]) >> 4) != 11)
        return {};
    return body.mid(1);
}

} // namespace FlvMedia
