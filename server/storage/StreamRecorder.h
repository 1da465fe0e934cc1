#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace ozo::server {

/// A recording of one published stream, in whatever format the recorder writes. Gets the stream's
/// metadata and media with the publisher's timestamps, from its start until finish().
class StreamRecorder
{
public:
    virtual ~StreamRecorder() = default;

    /// A data message as the players get it (e.g. "onMetaData" and its object).
    virtual void data(quint32 timestampMs, const QVariantList &values) = 0;
    virtual void audio(quint32 timestampMs, const QByteArray &payload) = 0;
    virtual void video(quint32 timestampMs, const QByteArray &payload) = 0;
    /// The stream ended; no call follows.
    virtual void finish() = 0;
    /// Why the recording stopped before the stream did; empty while it records.
    virtual QString failure() const { return {}; }
};

/// Makes the recorders of a stream that starts: session name ("" for a stream outside any class)
/// and stream name. May return nothing.
using StreamRecorderFactory =
    std::function<std::unique_ptr<StreamRecorder>(const QString &session, const QString &streamName)>;

} // namespace ozo::server
