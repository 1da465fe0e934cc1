/*
 * Turns a stream's data, audio and video messages into the tags of one FLV file. A message goes to
 * the subclass's take(), which settles its time, and comes back through record() to the writer.
 * The constructor opens the file and finish() closes it; when opening failed, messages are dropped
 * without a further log line.
 */
#include "server/storage/FlvRecorder.h"

#include "protocol/rtmp/RtmpCommand.h"
#include "server/common/ServerLogging.h"

#include <QDir>
#include <QFileInfo>

namespace ozo::server {

FlvRecorder::FlvRecorder(const QString &path, qint64 maxBytes) : m_path(path)
{
    // The folder is made first, as opening a file does not create missing folders.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !m_writer.open(path, maxBytes))
        qCWarning(lcServerStream) << "cannot record into" << path;
    else
        qCInfo(lcServerStream) << "recording into" << path;
}

void FlvRecorder::data(quint32 timestampMs, const QVariantList &values)
{
    // Encoded as players are sent it: a byte array stays one, not text.
    if (m_writer.isOpen())
        take(FlvWriter::Script, timestampMs, rtmp::encodeDataMessage(values));
}

void FlvRecorder::audio(quint32 timestampMs, const QByteArray &payload)
{
    if (m_writer.isOpen())
        take(FlvWriter::Audio, timestampMs, payload);
}

void FlvRecorder::video(quint32 timestampMs, const QByteArray &payload)
{
    if (m_writer.isOpen())
        take(FlvWriter::Video, timestampMs, payload);
}

void FlvRecorder::record(quint8 type, quint32 atMs, const QByteArray &payload)
{
    // A failed write leaves the file open, so a reason already kept in m_failure is what stops
    // later tags from logging it again.
    if (!m_writer.isOpen() || m_writer.writeTag(type, atMs, payload) || !m_failure.isEmpty())
        return;
    // A tag over the data limit sets neither flag: it is left out unlogged, and later tags still
    // go in.
    if (m_writer.hasFailed()) {
        m_failure = m_writer.diskFull() ? QStringLiteral("the disk is full")
                                        : QStringLiteral("the file cannot be written (%1)").arg(m_writer.errorString());
        qCWarning(lcServerStream).noquote() << "recording" << m_path << "stopped:" << m_failure;
    } else if (m_writer.isFull() && !m_reportedFull) {
        m_reportedFull = true;
        qCWarning(lcServerStream) << "recording" << m_path << "reached its size bound; the rest is not recorded";
    }
}

void FlvRecorder::finish()
{
    // Reaching the size bound does not set m_failure, so such a file is logged here as recorded.
    if (m_writer.isOpen() && m_failure.isEmpty())
        qCInfo(lcServerStream) << "recorded" << m_writer.bytesWritten() << "bytes into" << m_path;
    else if (m_writer.isOpen())
        qCWarning(lcServerStream).noquote()
            << "recorded" << m_writer.bytesWritten() << "bytes into" << m_path << "before" << m_failure;
    m_writer.close();
}

} // namespace ozo::server
