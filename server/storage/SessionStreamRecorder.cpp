/*
 * Shifts a publisher's timestamps onto the time of the stream's announcement and passes the
 * messages to the FLV recorder it derives from. take() fixes the offset at the first message and
 * holds messages until the announcement is found or the wait runs out; from then on place()
 * writes, keeps back or drops each one. writeTag() is the one way out to the file. finish() has to
 * run at the end, since it settles what is still held.
 */
#include "server/storage/SessionStreamRecorder.h"

#include "server/common/ServerLogging.h"

namespace ozo::server {

namespace {

// In an FLV video tag the low four bits of the first byte give the codec (7 is AVC), in an audio
// tag the high four give the format (10 is AAC). A second byte of 0 then marks the decoder's
// configuration, as in hex 17 00 or AF 00.
bool isSequenceHeader(quint8 type, const QByteArray &payload)
{
    if (payload.size() < 2 || payload.at(1) != 0)
        return false;
    const quint8 first = quint8(payload.at(0));
    return (type == FlvWriter::Video && (first & 0x0f) == 7) || (type == FlvWriter::Audio && (first >> 4) == 10);
}

bool isKeyframe(const QByteArray &payload)
{
    return !payload.isEmpty() && (quint8(payload.at(0)) >> 4) == 1;
}

} // namespace

SessionStreamRecorder::SessionStreamRecorder(const QString &path, Position position, Announcement announcement,
                                             qint64 maxBytes)
    : FlvRecorder(path, maxBytes), m_position(std::move(position)), m_announcement(std::move(announcement))
{
    m_createdAtMs = m_position ? m_position() : -1;
}

void SessionStreamRecorder::take(quint8 type, quint32 timestampMs, const QByteArray &payload)
{
    if (!m_anchored) {
        m_anchored = true;
        m_firstTimestampMs = timestampMs;
        const qint64 now = m_position ? m_position() : -1;
        if (now < 0 || m_createdAtMs < 0) {
            m_anchorMs = -qint64(timestampMs);
            m_announced = true;
            qCInfo(lcServerStream) << path() << "is not part of a recorded session; its time 0 is its first message";
        } else {
            // With the position at 5000 and a first timestamp of 200 the anchor is 4800; an
            // announcement at 5300 then puts timestamp 700 at 4800 + 700 - 5300 = 200.
            m_anchorMs = now - qint64(timestampMs);
        }
    }
    const Message m{type, timestampMs, payload};
    if (!m_announced)
        lookForAnnouncement();
    if (m_announced) {
        place(m);
        return;
    }
    m_waiting.append(m);
    m_waitingBytes += payload.size();
    // The first comparison keeps the unsigned subtraction from wrapping when a timestamp falls
    // below the first.
    if (m_waitingBytes > kMaxWaitBytes ||
        (timestampMs > m_firstTimestampMs && timestampMs - m_firstTimestampMs > kMaxWaitMs))
        startWithoutAnnouncement("was not announced in time");
}

void SessionStreamRecorder::lookForAnnouncement()
{
    const std::optional<qint64> at = m_announcement ? m_announcement(m_createdAtMs) : std::nullopt;
    if (!at)
        return;
    m_announced = true;
    m_announcedAtMs = *at;
    const QList<Message> waiting = std::move(m_waiting);
    m_waiting.clear();
    m_waitingBytes = 0;
    for (const Message &m : waiting)
        place(m);
}

void SessionStreamRecorder::startWithoutAnnouncement(const char *why)
{
    qCWarning(lcServerStream).noquote()
        << QStringLiteral("%1 %2: its time 0 is its first message, and a replay plays it off by the time it waited")
               .arg(path(), QLatin1String(why));
    m_announced = true;
    // This makes place() compute 0 for the first message, whatever the anchor is.
    m_announcedAtMs = m_anchorMs + m_firstTimestampMs;
    const QList<Message> waiting = std::move(m_waiting);
    m_waiting.clear();
    m_waitingBytes = 0;
    for (const Message &m : waiting)
        place(m);
}

void SessionStreamRecorder::place(const Message &m)
{
    const qint64 at = m_anchorMs + qint64(m.timestampMs) - m_announcedAtMs;
    if (at < 0 && !m_started) {
        // From before the announcement.
        if (m.type == FlvWriter::Script || isSequenceHeader(m.type, m.payload)) {
            writeTag(m.type, 0, m.payload);
        } else if (m.type == FlvWriter::Video) {
            // A sequence header such as 17 00 would pass isKeyframe() too, so it is sorted out
            // above. A new keyframe discards the video held before it.
            if (isKeyframe(m.payload))
                m_preroll = {m};
            else if (!m_preroll.isEmpty())
                m_preroll.append(m);
        }
        return;
    }
    if (m.type != FlvWriter::Script)
        startMedia();
    writeTag(m.type, at, m.payload);
}

void SessionStreamRecorder::startMedia()
{
    if (m_started)
        return;
    m_started = true;
    for (const Message &p : std::as_const(m_preroll))
        writeTag(p.type, 0, p.payload);
    m_preroll.clear();
}

void SessionStreamRecorder::writeTag(quint8 type, qint64 atMs, const QByteArray &payload)
{
    // A publisher that restarts its clock is held at the last time: an FLV's time never goes back.
    atMs = qBound<qint64>(m_lastWrittenMs, atMs, 0xFFFFFFFFLL);
    // After a write at 5000 a message meant for 1200 goes out at 5000 as well; the upper bound
    // keeps the cast to 32 bits from wrapping.
    m_lastWrittenMs = atMs;
    record(type, quint32(atMs), payload);
}

void SessionStreamRecorder::finish()
{
    if (m_anchored && !m_announced)
        lookForAnnouncement();
    if (m_anchored && !m_announced)
        startWithoutAnnouncement("ended before it was announced");
    // When no media reached time 0, the held picture is still written here.
    startMedia();
    FlvRecorder::finish();
}

} // namespace ozo::server
