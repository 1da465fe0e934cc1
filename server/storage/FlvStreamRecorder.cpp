#include "server/storage/FlvStreamRecorder.h"

namespace ozo::server {

FlvStreamRecorder::FlvStreamRecorder(const QString &path, qint64 maxBytes) : FlvRecorder(path, maxBytes) {}

quint32 FlvStreamRecorder::relative(quint32 timestampMs)
{
    if (!m_haveBase) {
        m_haveBase = true;
        m_baseMs = timestampMs;
    }
    // A timestamp before the first one (a publisher restarting its clock) is pinned to 0.
    return timestampMs >= m_baseMs ? timestampMs - m_baseMs : 0;
}

void FlvStreamRecorder::take(quint8 type, quint32 timestampMs, const QByteArray &payload)
{
    // Time 0 is the first audio or video message; metadata sent before it goes at 0.
    const quint32 at = type == FlvWriter::Script && !m_haveBase ? 0 : relative(timestampMs);
    record(type, at, payload);
}

} // namespace ozo::server
