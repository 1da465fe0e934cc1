#pragma once

#include "server/storage/FlvRecorder.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace ozo::server {

/// Records a class stream as an FLV file whose time 0 is the moment of the user_stream# record
/// that announced it, so a replay plays it at the clock's position less that record's time stamp.
/// The publisher's timestamps are put on the recording's clock once, by the first message's arrival.
/// Until the announcement comes the messages wait in memory; once it has come:
/// - metadata and sequence headers from before it are written at 0;
/// - video from before it is written at 0 from its last keyframe on (a picture to start with);
///   earlier video and audio from before it are left out, as no replay reaches them.
/// A stream that waits longer than kMaxWaitMs of its own time or kMaxWaitBytes is written with its
/// first message at 0 (and the log says so); so is one published outside a recorded session.
class SessionStreamRecorder : public FlvRecorder
{
public:
    static constexpr quint32 kMaxWaitMs = 10000;
    static constexpr qint64 kMaxWaitBytes = 16 * 1024 * 1024;

    /// The recording's position of the stream's session in ms, -1 while it records nothing.
    using Position = std::function<qint64()>;
    /// The time of the stream's announcement when it has come, not before sinceMs.
    using Announcement = std::function<std::optional<qint64>(qint64 sinceMs)>;

    SessionStreamRecorder(const QString &path, Position position, Announcement announcement,
                          qint64 maxBytes = FlvWriter::kDefaultMaxBytes);

    /// The announcement's time on the recording's clock, once known.
    std::optional<qint64> announcedAtMs() const
    {
        return m_announced ? std::optional<qint64>(m_announcedAtMs) : std::nullopt;
    }

    void finish() override;

protected:
    void take(quint8 type, quint32 timestampMs, const QByteArray &payload) override;

private:
    struct Message
    {
        quint8 type = 0;
        quint32 timestampMs = 0;
        QByteArray payload;
    };

    void lookForAnnouncement();
    void startWithoutAnnouncement(const char *why);
    void place(const Message &m);
    /// The first audio or video at or after time 0: the held keyframe's video goes first, at 0.
    void startMedia();
    void writeTag(quint8 type, qint64 atMs, const QByteArray &payload);

    Position m_position;
    Announcement m_announcement;
    qint64 m_createdAtMs = -1;
    bool m_anchored = false;
    qint64 m_anchorMs = 0; ///< recording time of the publisher's timestamp 0
    quint32 m_firstTimestampMs = 0;
    bool m_announced = false;
    qint64 m_announcedAtMs = 0;
    QList<Message> m_waiting;
    qint64 m_waitingBytes = 0;
    QList<Message> m_preroll; ///< video from its last keyframe, from before the announcement
    qint64 m_lastWrittenMs = 0;
    bool m_started = false;
};

} // namespace ozo::server
