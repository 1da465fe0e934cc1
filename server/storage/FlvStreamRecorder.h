#pragma once

#include "server/storage/RecordingFile.h"
#include "server/storage/StreamRecorder.h"

namespace ozo::server {

/// Records a stream as an FLV file whose time 0 is the stream's first message.
class FlvStreamRecorder : public StreamRecorder
{
public:
    /// Opens the file (making its folder); isOpen() tells whether that worked.
    explicit FlvStreamRecorder(const QString &path, qint64 maxBytes = FlvWriter::kDefaultMaxBytes);

    bool isOpen() const { return m_file.isOpen(); }
    const QString &path() const { return m_file.path(); }

    void data(quint32 timestampMs, const QVariantList &values) override;
    void audio(quint32 timestampMs, const QByteArray &payload) override;
    void video(quint32 timestampMs, const QByteArray &payload) override;
    void finish() override;
    QString failure() const override { return m_file.failure(); }

private:
    quint32 relative(quint32 timestampMs);
    void write(quint8 type, quint32 timestampMs, const QByteArray &data);

    RecordingFile m_file;
    bool m_haveBase = false;
    quint32 m_baseMs = 0;
};

} // namespace ozo::server
