#pragma once

#include "server/storage/FlvWriter.h"
#include "server/storage/StreamRecorder.h"

#include <QByteArray>
#include <QString>

namespace ozo::server {

/// What both stream recorders share: the stream's messages become FLV tags (data messages encoded
/// as players are sent them), written into one file that is made with its folder and that says in
/// the log, once, why it stops early (a full disk, a failed write, its size bound) and, at the end,
/// how much it holds. Where each tag goes in time is the subclass's to say.
class FlvRecorder : public StreamRecorder
{
public:
    bool isOpen() const { return m_writer.isOpen(); }
    const QString &path() const { return m_path; }
    QString failure() const override { return m_failure; }

    void data(quint32 timestampMs, const QVariantList &values) final;
    void audio(quint32 timestampMs, const QByteArray &payload) final;
    void video(quint32 timestampMs, const QByteArray &payload) final;
    /// Says how much was recorded, and closes the file.
    void finish() override;

protected:
    /// Opens the file (making its folder); isOpen() tells whether that worked.
    explicit FlvRecorder(const QString &path, qint64 maxBytes = FlvWriter::kDefaultMaxBytes);

    /// One message of the stream as a tag's type and data, with the publisher's timestamp; called
    /// only while the file is open.
    virtual void take(quint8 type, quint32 timestampMs, const QByteArray &payload) = 0;
    /// Writes one tag at its time in the file; what cannot be written is left out.
    void record(quint8 type, quint32 atMs, const QByteArray &payload);

private:
    QString m_path;
    FlvWriter m_writer;
    bool m_reportedFull = false;
    QString m_failure;
};

} // namespace ozo::server
