#include "server/storage/FlvStreamRecorder.h"

#include "protocol/rtmp/RtmpCommand.h"
#include "server/common/ServerLogging.h"

#include <QDir>
#include <QFileInfo>

namespace ozo::server {

FlvStreamRecorder::FlvStreamRecorder(const QString &path, qint64 maxBytes) : m_path(path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !m_writer.open(path, maxBytes))
        qCWarning(lcServerStream) << "cannot record into" << path;
    else
        qCInfo(lcServerStream) << "recording into" << path;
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
    if (!m_writer.isOpen())
        return;
    // Time 0 is the first audio or video message; metadata sent before it goes at 0.
    const quint32 at = type == FlvWriter::Script && !m_haveBase ? 0 : relative(timestampMs);
    if (m_writer.writeTag(type, at, data) || !m_failure.isEmpty())
        return;
    if (m_writer.hasFailed()) {
        m_failure = m_writer.diskFull() ? QStringLiteral("the disk is full")
                                        : QStringLiteral("the file cannot be written (%1)").arg(m_writer.errorString());
        qCWarning(lcServerStream).noquote() << "recording" << m_path << "stopped:" << m_failure;
    } else if (m_writer.isFull() && !m_reportedFull) {
        m_reportedFull = true;
        qCWarning(lcServerStream) << "recording" << m_path << "reached its size bound; the rest is not recorded";
    }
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
    if (m_writer.isOpen() && m_failure.isEmpty())
        qCInfo(lcServerStream) << "recorded" << m_writer.bytesWritten() << "bytes into" << m_path;
    else if (m_writer.isOpen())
        qCWarning(lcServerStream).noquote() << "recorded" << m_writer.bytesWritten() << "bytes into" << m_path
                                            << "before" << m_failure;
    m_writer.close();
}

} // namespace ozo::server
