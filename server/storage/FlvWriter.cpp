/*
 * Builds FLV headers and tags in memory and writes them to a file one whole tag at a time. open()
 * clears what an earlier file left behind, and writeTag() holds each tag against the size bound
 * before any of it is written. m_bytes counts whole tags only, so it is also the length to cut
 * back to after a failed write.
 */
#include "server/storage/FlvWriter.h"

#include "protocol/amf/BigEndian.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace ozo::server {

using namespace wire;

QByteArray FlvWriter::header(bool hasAudio, bool hasVideo)
{
    QByteArray h = QByteArrayLiteral("FLV\x01");
    appendU8(h, (hasAudio ? 0x04 : 0) | (hasVideo ? 0x01 : 0));
    // The header's own length, followed by the size of the tag before the first one: 4 + 1 + 4 + 4
    // makes 13 bytes.
    appendU32(h, 9);
    appendU32(h, 0);
    return h;
}

QByteArray FlvWriter::tag(quint8 type, quint32 timestampMs, const QByteArray &data)
{
    if (quint64(data.size()) > kMaxTagDataBytes)
        return {};
    QByteArray t;
    t.reserve(11 + data.size() + 4);
    appendU8(t, type);
    appendU24(t, quint32(data.size()));
    // The low 24 bits go first and the top 8 after them: 0x01020304 is written as 02 03 04 01.
    appendU24(t, timestampMs & 0xFFFFFF);
    appendU8(t, (timestampMs >> 24) & 0xFF);
    appendU24(t, 0); // stream id
    t.append(data);
    // Counts the 11 bytes before the data but not these 4: for 5 bytes of data it holds 16, and
    // the tag takes 20.
    appendU32(t, quint32(11 + data.size()));
    return t;
}

bool FlvWriter::open(const QString &path, qint64 maxBytes)
{
    close();
    m_maxBytes = maxBytes;
    m_bytes = 0;
    m_full = false;
    m_failed = false;
    m_diskFull = false;
    m_file.setFileName(path);
    // Unbuffered, so a write that fails is seen with the tag that caused it.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    const QByteArray h = header(true, true);
    if (m_file.write(h) != h.size()) {
        m_file.close();
        return false;
    }
    m_bytes = h.size();
    return true;
}

bool FlvWriter::writeTag(quint8 type, quint32 timestampMs, const QByteArray &data)
{
    if (!m_file.isOpen() || m_full || m_failed)
        return false;
    const QByteArray t = tag(type, timestampMs, data);
    if (t.isEmpty())
        return false;
    // A tag that ends exactly at the bound still fits. The flag stays set, so a smaller tag later
    // cannot slip in after a gap.
    if (m_bytes + t.size() > m_maxBytes) {
        m_full = true;
        return false;
    }
    if (m_file.write(t) != t.size()) {
        m_failed = true;
        // Free space is read before the cut below gives back what the partial tag took.
        const QStorageInfo storage(QFileInfo(m_file.fileName()).absolutePath());
        m_diskFull = storage.isValid() && storage.bytesAvailable() < t.size();
        m_file.resize(m_bytes); // the part of the tag that went in would spoil the file
        return false;
    }
    m_bytes += t.size();
    return true;
}

void FlvWriter::close()
{
    if (m_file.isOpen())
        m_file.close();
}

} // namespace ozo::server
