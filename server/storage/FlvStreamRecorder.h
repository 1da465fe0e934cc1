#pragma once

#include "server/storage/FlvRecorder.h"

namespace ozo::server {

/// Records a stream as an FLV file whose time 0 is the stream's first message.
class FlvStreamRecorder : public FlvRecorder
{
public:
    /// Opens the file (making its folder); isOpen() tells whether that worked.
    explicit FlvStreamRecorder(const QString &path, qint64 maxBytes = FlvWriter::kDefaultMaxBytes);

protected:
    void take(quint8 type, quint32 timestampMs, const QByteArray &payload) override;

private:
    quint32 relative(quint32 timestampMs);

    bool m_haveBase = false;
    quint32 m_baseMs = 0;
};

} // namespace ozo::server
