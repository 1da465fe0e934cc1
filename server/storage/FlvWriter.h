#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace ozo::server {

/// Writes an FLV file tag by tag: the header, then each tag with its previous-tag-size. Stops (and
/// says so) once the file would pass its size bound, so a stream that never ends cannot fill the disk.
class FlvWriter
{
public:
    enum TagType : quint8
    {
        Audio = 8,
        Video = 9,
        Script = 18
    };

    static constexpr qint64 kDefaultMaxBytes = qint64(2) * 1024 * 1024 * 1024;
    static constexpr quint32 kMaxTagDataBytes = 0xFFFFFF;

    ~FlvWriter() { close(); }

    bool open(const QString &path, qint64 maxBytes = kDefaultMaxBytes);
    /// False when the tag is too large, the bound is reached or the file cannot be written; the
    /// file stays readable up to the last whole tag, and nothing more is written.
    bool writeTag(quint8 type, quint32 timestampMs, const QByteArray &data);
    void close();

    bool isOpen() const { return m_file.isOpen(); }
    /// The size bound is reached.
    bool isFull() const { return m_full; }
    /// A write failed; diskFull() tells whether for want of room.
    bool hasFailed() const { return m_failed; }
    bool diskFull() const { return m_diskFull; }
    QString errorString() const { return m_file.errorString(); }
    qint64 bytesWritten() const { return m_bytes; }

    /// The 9-byte header with audio and video flags, and the first previous-tag-size (0).
    static QByteArray header(bool hasAudio, bool hasVideo);
    /// One tag with its trailing previous-tag-size; empty for data beyond 24 bits of length.
    static QByteArray tag(quint8 type, quint32 timestampMs, const QByteArray &data);

private:
    QFile m_file;
    qint64 m_maxBytes = kDefaultMaxBytes;
    qint64 m_bytes = 0;
    bool m_full = false;
    bool m_failed = false;
    bool m_diskFull = false;
};

} // namespace ozo::server
