#pragma once

#include "protocol/rtmp/RtmpMessage.h"

#include <QString>
#include <QVariantList>

namespace ozo::server {

/// A connection as a live stream sees it: where a player's messages and status reports go.
class StreamSink
{
public:
    virtual ~StreamSink() = default;

    virtual void sendStreamMessage(const rtmp::RtmpMessage &message) = 0;
    /// An onStatus report of level "status" on the message stream.
    virtual void sendStreamStatus(quint32 streamId, const QString &code, const QString &description) = 0;
    /// Bytes written to the peer and not yet taken.
    virtual qint64 pendingBytes() const = 0;
};

} // namespace ozo::server
