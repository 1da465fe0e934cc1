#pragma once

#include <QByteArray>
#include <QList>

/// The bodies of RTMP audio and video messages (FLV tag bodies) for H.264 and Speex.
namespace FlvMedia {

/// The NAL units of an Annex B byte stream, start codes removed.
QList<QByteArray> splitAnnexB(const QByteArray &stream);
/// The AVC sequence header message: the decoder configuration record built from SPS and PPS.
QByteArray avcSequenceHeader(const QByteArray &sps, const QByteArray &pps);
/// One coded picture: frame type, AVC packet type 1, composition time and length-prefixed NAL units.
QByteArray avcPicture(bool keyFrame, int compositionTimeMs, const QList<QByteArray> &nalUnits);
/// One Speex packet: sound format 11, 16 kHz, 16-bit, mono.
QByteArray speexPacket(const QByteArray &packet);

/// What a received video body holds.
struct VideoBody
{
    enum Kind
    {
        Invalid = 1,
        SequenceHeader,
        Picture,
        Other
    } kind = Invalid;
    bool keyFrame = false;
    int compositionTimeMs = 0;
    /// The decoder configuration record, or the length-prefixed NAL units.
    QByteArray data;
};
VideoBody parseVideo(const QByteArray &body);
/// The Speex packet of a received audio body, or empty when it is no Speex body.
QByteArray parseSpeex(const QByteArray &body);

} // namespace FlvMedia
