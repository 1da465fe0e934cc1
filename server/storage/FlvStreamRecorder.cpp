#include "server/storage/FlvStreamRecorder.h"

#include "protocol/rtmp/RtmpCommand.h"

namespace ozo::server {

FlvStreamRecorder::FlvStreamRecorder(const QString &path, qint64 maxBytes) : m_file(path, maxBytes)
{
}

quint32 FlvStreamRecorder::relative(quint32 timestampMs)
{
    if (!m_haveBase) {
        m_haveBase = true;
        m_baseMs = timestampMs;
    }
    // A timestamp before the first one (a publisher restarting its clock) is pinned to 0.
    return timestampMs >= m_baseMs ? timestampMs - m_baseMs : 0;
}

void FlvStreamRecorder::write(quint8 type, quint32 timestampMs, const QByteArray &data)
{
    if (!m_file.isOpen())
        return;
    // Time 0 is the first audio or video message; metadata sent before it goes at 0.
    const quint32 at = type == FlvWriter::Script && !m_haveBase ? 0 : relative(timestampMs);
    m_file.writeTag(type, at, data);
}

void FlvStreamRecorder::data(quint32 timestampMs, const QVariantList &values)
{
    // Encoded as players are sent it: a byte array stays one, not text.
    write(FlvWriter::Script, timestampMs, rtmp::encodeDataMessage(values));
}

void FlvStreamRecorder::audio(quint32 timestampMs, const QByteArray &payload)
{
    write(FlvWriter::Audio, timestampMs, payload);
}

void FlvStreamRecorder::video(quint32 timestampMs, const QByteArray &payload)
{
    write(FlvWriter::Video, timestampMs, payload);
}

void FlvStreamRecorder::finish()
{
    m_file.finish();
}

} // namespace ozo::server
