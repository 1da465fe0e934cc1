/*
 * Relays one named stream from its single publisher to its players and recorders. Each published
 * message goes first to the players, by way of their StreamSink, and then to every recorder, whose
 * failure is polled straight after the write. Metadata and codec headers are kept as they pass, so
 * that addPlayer can replay them to someone joining mid-stream. The sinks are held as plain
 * pointers, so removeSink has to run before a sink is destroyed.
 */
#include "server/rtmp/LiveStream.h"

#include "protocol/rtmp/RtmpCommand.h"
#include "server/common/ServerLogging.h"

namespace ozo::server {

using rtmp::RtmpMessage;

LiveStream::~LiveStream()
{
    // Only the recorders are closed here; no sink is called, so neither players nor publisher get
    // a status message.
    for (auto &r : m_recorders)
        r->finish();
}

bool LiveStream::isAvcSequenceHeader(const QByteArray &payload)
{
    // The low four bits of the first byte are the codec (7 is AVC), and a second byte of 0 marks
    // decoder configuration: 17 00 hex matches, 17 01 is a picture.
    return payload.size() >= 2 && (quint8(payload.at(0)) & 0x0f) == 7 && payload.at(1) == 0;
}

bool LiveStream::isAacSequenceHeader(const QByteArray &payload)
{
    // The cast matters where char is signed: AF hex shifts to 10 as unsigned, but would give a
    // negative number otherwise.
    return payload.size() >= 2 && (quint8(payload.at(0)) >> 4) == 10 && payload.at(1) == 0;
}

bool LiveStream::isKeyframe(const QByteArray &payload)
{
    // A sequence header usually carries frame type 1 too, so it is excluded; otherwise it would
    // end a player's wait before a decodable picture arrived.
    return !payload.isEmpty() && (quint8(payload.at(0)) >> 4) == 1 && !isAvcSequenceHeader(payload);
}

void LiveStream::startPublishing(StreamSink *publisher, quint32 streamId,
                                 std::vector<std::unique_ptr<StreamRecorder>> recorders)
{
    // A takeover ends the old publication first, which finishes its recorders and drops its
    // headers before the new ones are installed.
    if (m_publisher)
        stopPublishing();
    m_publisher = publisher;
    m_publisherStreamId = streamId;
    m_recordingFailed = false;
    m_recorders = std::move(recorders);
    for (Player &p : m_players) {
        // Pictures of the new publication can't build on those of the previous one, so every
        // player waits again.
        p.waitingForKeyframe = true;
        p.sink->sendStreamStatus(p.streamId, QStringLiteral("NetStream.Play.PublishNotify"),
                                 m_name + QStringLiteral(" is now published."));
    }
    qCInfo(lcServerStream) << "publishing" << m_name;
}

void LiveStream::stopPublishing()
{
    if (!m_publisher)
        return;
    m_publisher = nullptr;
    for (auto &r : m_recorders)
        r->finish();
    m_recorders.clear();
    m_metaData.clear();
    m_videoHeader.clear();
    m_audioHeader.clear();
    for (Player &p : m_players)
        p.sink->sendStreamStatus(p.streamId, QStringLiteral("NetStream.Play.UnpublishNotify"),
                                 m_name + QStringLiteral(" is now unpublished."));
    qCInfo(lcServerStream) << "unpublished" << m_name;
}

void LiveStream::addPlayer(StreamSink *sink, quint32 streamId)
{
    // Playing again on the same message stream replaces the earlier entry, so nothing is delivered
    // twice.
    removePlayer(sink, streamId);
    m_players.append(Player{sink, streamId, true});
    sendStart(m_players.last());
}

void LiveStream::removePlayer(StreamSink *sink, quint32 streamId)
{
    m_players.removeIf([&](const Player &p) { return p.sink == sink && p.streamId == streamId; });
}

void LiveStream::removeSink(StreamSink *sink)
{
    // Players go first, so that a sink which both publishes and plays here isn't sent the
    // unpublish notice while it is leaving.
    m_players.removeIf([&](const Player &p) { return p.sink == sink; });
    if (m_publisher == sink)
        stopPublishing();
}

void LiveStream::sendStart(Player &p)
{
    if (!m_publisher)
        return;
    if (!m_metaData.isEmpty())
        send(p, RtmpMessage::DataAmf0, m_metaDataTimestampMs, rtmp::encodeDataMessage(m_metaData));
    // The headers are stamped with the latest media time, not the time they first arrived, so they
    // line up with the live media that follows.
    if (!m_audioHeader.isEmpty())
        send(p, RtmpMessage::Audio, m_lastTimestampMs, m_audioHeader);
    if (!m_videoHeader.isEmpty())
        send(p, RtmpMessage::Video, m_lastTimestampMs, m_videoHeader);
}

void LiveStream::send(Player &p, quint8 type, quint32 timestampMs, const QByteArray &payload)
{
    RtmpMessage m;
    m.typeId = type;
    m.streamId = p.streamId;
    m.timestampMs = timestampMs;
    m.payload = payload;
    m.chunkStreamId = type == RtmpMessage::Audio   ? kAudioChunkStream
                      : type == RtmpMessage::Video ? kVideoChunkStream
                                                   : kDataChunkStream;
    p.sink->sendStreamMessage(m);
}

void LiveStream::publishData(quint32 timestampMs, QVariantList values)
{
    // With the wrapper removed, "@setDataFrame", "onMetaData", {...} is cached, relayed and
    // recorded as "onMetaData", {...}.
    if (!values.isEmpty() && values.first().toString() == QLatin1String("@setDataFrame"))
        values.removeFirst();
    if (values.isEmpty())
        return;
    if (values.first().toString() == QLatin1String("onMetaData")) {
        m_metaData = values;
        m_metaDataTimestampMs = timestampMs;
    }
    const QByteArray payload = rtmp::encodeDataMessage(values);
    for (Player &p : m_players)
        send(p, RtmpMessage::DataAmf0, timestampMs, payload);
    for (auto &r : m_recorders) {
        r->data(timestampMs, values);
        checkRecording(*r);
    }
}

void LiveStream::checkRecording(const StreamRecorder &recorder)
{
    if (m_recordingFailed || !m_publisher)
        return;
    const QString why = recorder.failure();
    if (why.isEmpty())
        return;
    // One flag covers all recorders, so a second one failing in the same publication isn't
    // reported; startPublishing clears it.
    m_recordingFailed = true;
    m_publisher->sendStreamStatus(m_publisherStreamId, QStringLiteral("NetStream.Record.Failed"),
                                  QStringLiteral("The recording of %1 stopped: %2.").arg(m_name, why));
}

void LiveStream::publishAudio(quint32 timestampMs, const QByteArray &payload)
{
    m_lastTimestampMs = timestampMs;
    if (isAacSequenceHeader(payload))
        m_audioHeader = payload;
    for (Player &p : m_players) {
        // Audio needs no keyframe, so an audio-only stream plays at once; a slow player loses
        // audio only while it is behind.
        if (p.sink->pendingBytes() > kSlowPlayerBytes) {
            // Falling behind on audio also makes video wait for a keyframe, while audio resumes as
            // soon as the backlog is back within the limit.
            p.waitingForKeyframe = true;
            continue;
        }
        send(p, RtmpMessage::Audio, timestampMs, payload);
    }
    for (auto &r : m_recorders) {
        r->audio(timestampMs, payload);
        checkRecording(*r);
    }
}

void LiveStream::publishVideo(quint32 timestampMs, const QByteArray &payload)
{
    m_lastTimestampMs = timestampMs;
    const bool header = isAvcSequenceHeader(payload);
    if (header)
        m_videoHeader = payload;
    const bool key = isKeyframe(payload);
    for (Player &p : m_players) {
        if (p.sink->pendingBytes() > kSlowPlayerBytes) {
            p.waitingForKeyframe = true;
            continue;
        }
        // A waiting player still gets sequence headers, but they don't end the wait: after a skip,
        // 27 01 hex is dropped, 17 01 is sent and clears the flag, and the next 27 01 passes.
        if (p.waitingForKeyframe && !header && !key)
            continue;
        if (key)
            p.waitingForKeyframe = false;
        send(p, RtmpMessage::Video, timestampMs, payload);
    }
    // Recorders get every frame, whatever the players skipped.
    for (auto &r : m_recorders) {
        r->video(timestampMs, payload);
        checkRecording(*r);
    }
}

} // namespace ozo::server
