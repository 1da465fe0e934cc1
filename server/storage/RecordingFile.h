#pragma once

#include "server/storage/FlvWriter.h"

#include <QByteArray>
#include <QString>

namespace ozo::server {

/// One stream's FLV file as both stream recorders write it: made with its folder, tag by tag, and
/// told in the log once when it stops early (a full disk, a failed write, its size bound) and when
/// it is finished.
class RecordingFile
{
public:
    /// Opens the file (making its folder); isOpen() tells whether that worked.
    explicit RecordingFile(const QString &path, qint64 maxBytes = FlvWriter::kDefaultMaxBytes);

    bool isOpen() const { return m_writer.isOpen(); }
    const QString &path() const { return m_path; }
    /// Why the file stopped taking tags before the stream ended; empty while it records.
    const QString &failure() const { return m_failure; }

    /// Writes one tag; what cannot be written is left out, and the first reason logged.
    void writeTag(quint8 type, quint32 timestampMs, const QByteArray &data);
    /// Says how much was recorded, and closes the file.
    void finish();

private:
    QString m_path;
    FlvWriter m_writer;
    bool m_reportedFull = false;
    QString m_failure;
};

} // namespace ozo::server
