#pragma once

#include "server/rtmp/StreamSink.h"
#include "server/storage/StreamRecorder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

namespace ozo::server {

/// One live stream by name: its publisher (while there is one), its players, and what a player
/// that joins late needs first: the metadata and the audio and video sequence headers, with video
/// starting at a keyframe. A player that falls too far behind skips to the next keyframe.
class LiveStream
{
public:
    /// Chunk streams of what goes to players.
    static constexpr quint32 kDataChunkStream = 5;
    static constexpr quint32 kAudioChunkStream = 6;
    static constexpr quint32 kVideoChunkStream = 7;
    /// A player with more than this written and untaken gets no media until the next keyframe.
    static constexpr qint64 kSlowPlayerBytes = 4 * 1024 * 1024;

    LiveStream(QString name, QString session) : m_name(std::move(name)), m_session(std::move(session)) {}
    ~LiveStream();

    const QString &name() const { return m_name; }
    const QString &session() const { return m_session; }
    bool isPublished() const { return m_publisher != nullptr; }
    StreamSink *publisher() const { return m_publisher; }
    bool hasPlayers() const { return !m_players.isEmpty(); }

    /// The publisher's message stream streamId gets the recordings' status reports.
    void startPublishing(StreamSink *publisher, quint32 streamId,
                         std::vector<std::unique_ptr<StreamRecorder>> recorders);
    /// The publisher stopped or left: players are told, recordings are finished, the cached
    /// headers are forgotten.
    void stopPublishing();

    /// Starts a player; while the stream is published it gets the metadata and headers at once.
    void addPlayer(StreamSink *sink, quint32 streamId);
    void removePlayer(StreamSink *sink, quint32 streamId);
    void removeSink(StreamSink *sink);

    /// A data message of the publisher; "@setDataFrame" is taken off, "onMetaData" kept for late players.
    void publishData(quint32 timestampMs, QVariantList values);
    void publishAudio(quint32 timestampMs, const QByteArray &payload);
    void publishVideo(quint32 timestampMs, const QByteArray &payload);

    static bool isAvcSequenceHeader(const QByteArray &payload);
    static bool isAacSequenceHeader(const QByteArray &payload);
    static bool isKeyframe(const QByteArray &payload);

private:
    struct Player
    {
        StreamSink *sink = nullptr;
        quint32 streamId = 0;
        bool waitingForKeyframe = true;
    };

    void sendStart(Player &p);
    void send(Player &p, quint8 type, quint32 timestampMs, const QByteArray &payload);
    /// Tells the publisher, once, that a recording stopped.
    void checkRecording(const StreamRecorder &recorder);

    QString m_name;
    QString m_session;
    StreamSink *m_publisher = nullptr;
    quint32 m_publisherStreamId = 0;
    bool m_recordingFailed = false;
    QList<Player> m_players;
    std::vector<std::unique_ptr<StreamRecorder>> m_recorders;
    QVariantList m_metaData;
    quint32 m_metaDataTimestampMs = 0;
    QByteArray m_videoHeader;
    QByteArray m_audioHeader;
    quint32 m_lastTimestampMs = 0;
};

} // namespace ozo::server
