/*
 * Turns an arbitrarily split byte stream into whole RTMP messages. feed() queues bytes, and
 * readMessage() alternates between parsing a chunk header, which sets m_current and m_chunkLeft,
 * and copying that chunk's payload into the stream's partial buffer, until one message is
 * complete. Each chunk stream keeps its last header values, because compressed headers leave
 * fields out and chunks of different streams may interleave. Calling readMessage() until it
 * returns false drains the queue; after an error both calls do nothing.
 */
#include "protocol/rtmp/ChunkReader.h"

#include "protocol/amf/BigEndian.h"
#include "protocol/rtmp/RtmpLogging.h"

namespace ozo::rtmp {

namespace {
constexpr int kMessageHeaderBytes[4] = {11, 7, 3, 0};
constexpr quint32 kExtendedMarker = 0xFFFFFF;
// Basic header (3) + type 0 message header (11) + extended timestamp (4).
constexpr int kMaxHeaderBytes = 18;
} // namespace

ChunkReader::ChunkReader() : ChunkReader(Limits()) {}

ChunkReader::ChunkReader(Limits limits) : m_limits(limits) {}

void ChunkReader::feed(const char *data, qsizetype size)
{
    if (hasError() || size <= 0)
        return;
    // Parsed bytes are removed only once they make up half the buffer, so a run of small messages
    // does not move the remaining bytes on each feed.
    if (m_inputPos > 0 && m_inputPos >= m_input.size() / 2) {
        m_input.remove(0, m_inputPos);
        m_inputPos = 0;
    }
    m_input.append(data, size);
}

void ChunkReader::fail(Error e)
{
    // The first error is kept; the queued input is dropped because chunk boundaries can no longer
    // be found.
    if (m_error == Error::None) {
        m_error = e;
        qCWarning(lcRtmp) << "chunk stream error" << int(e);
    }
    m_input.clear();
    m_inputPos = 0;
}

ChunkReader::StreamState *ChunkReader::findState(quint32 csid)
{
    if (m_cached && m_cachedCsid == csid)
        return m_cached;
    auto it = m_streams.find(csid);
    if (it == m_streams.end())
        return nullptr;
    m_cachedCsid = csid;
    m_cached = &it->second; // element addresses survive rehashing
    return m_cached;
}

void ChunkReader::dropPartial(StreamState &st)
{
    // m_bufferedBytes is the sum of all partial sizes, so it is reduced before the buffer goes.
    m_bufferedBytes -= st.partial.size();
    st.partial = QByteArray();
    st.inProgress = false;
}

// How many header bytes the chunk starting at p has, as far as the avail bytes tell; the caller
// asks again once it has that many.
int ChunkReader::headerBytesNeeded(const uchar *p, int avail)
{
    if (avail < 1)
        return 1;
    const int fmt = p[0] >> 6;
    const int low = p[0] & 0x3f;
    const int basic = low == 0 ? 2 : (low == 1 ? 3 : 1);
    int length = basic + kMessageHeaderBytes[fmt];
    // The timestamp field lies inside these bytes, so the extended marker cannot be checked
    // earlier. Type 0 with a 2-byte basic header needs 2 + 11 = 13 bytes, or 17 with the extended
    // timestamp.
    if (avail < length)
        return length;
    if (fmt < 3) {
        if (wire::readU24(p + basic) == kExtendedMarker)
            length += 4;
        return length;
    }
    quint32 csid = low;
    if (low == 0)
        csid = 64 + p[1];
    else if (low == 1)
        csid = 64 + p[1] + 256 * quint32(p[2]);
    // A type 3 header has no timestamp field to hold the marker, so the stream's last full or
    // delta header decides. parseHeader() steps over the repeated 4 bytes without using their
    // value.
    const StreamState *st = findState(csid);
    if (st && st->extended)
        length += 4;
    return length;
}

bool ChunkReader::parseHeader(const uchar *p, int length)
{
    const int fmt = p[0] >> 6;
    const int low = p[0] & 0x3f;
    quint32 csid = low;
    int at = 1;
    if (low == 0) {
        csid = 64 + p[1];
        at = 2;
    } else if (low == 1) {
        csid = 64 + p[1] + 256 * quint32(p[2]);
        at = 3;
    }

    StreamState *st = findState(csid);
    if (!st) {
        if (fmt != 0) {
            fail(Error::MissingHeader);
            return false;
        }
        // Only a type 0 header gets here, so a stored state has always had its fields filled by a
        // full header.
        st = &m_streams[csid];
        m_cachedCsid = csid;
        m_cached = st;
    }
    if (st->inProgress && fmt != 3) {
        // A new header before the message was complete: the sender gave that message up.
        qCDebug(lcRtmp) << "chunk stream" << csid << "restarted before its message was complete";
        dropPartial(*st);
    }

    if (fmt < 3) {
        quint32 field = wire::readU24(p + at);
        st->extended = field == kExtendedMarker;
        if (st->extended)
            field = wire::readU32(p + length - 4);
        if (fmt <= 1) {
            st->length = wire::readU24(p + at + 3);
            st->typeId = p[at + 6];
            if (fmt == 0)
                st->streamId = wire::readU32Le(p + at + 7);
        }
        if (fmt == 0) {
            st->timestampMs = field;
            // A type 3 header for the next message adds the type 0 header's timestamp again.
            st->deltaMs = field;
        } else {
            // For types 1 and 2 the field is a difference; unsigned addition wraps at 32 bits
            // along with the timestamp.
            st->timestampMs += field;
            st->deltaMs = field;
        }
    } else if (!st->inProgress) {
        // Type 3 with no message in progress starts a new one with the old fields: at timestamp 40
        // with delta 20 it gets 60. As a continuation it leaves the timestamp alone.
        st->timestampMs += st->deltaMs;
    }

    if (!st->inProgress) {
        // Checked once per message, before payload is collected; continuation chunks cannot change
        // the length.
        if (st->length > m_limits.maxMessageBytes) {
            fail(Error::MessageTooLarge);
            return false;
        }
        st->inProgress = true;
    }
    m_current = st;
    m_currentCsid = csid;
    // A 300-byte message at chunk size 128 yields 128, 128 and 44. A zero length yields 0, and
    // readMessage() then finishes the message without waiting for input.
    m_chunkLeft = qMin<quint32>(m_chunkSize, st->length - quint32(st->partial.size()));
    return true;
}

void ChunkReader::finishMessage(RtmpMessage *out)
{
    StreamState &st = *m_current;
    out->typeId = st.typeId;
    out->streamId = st.streamId;
    out->timestampMs = st.timestampMs;
    out->chunkStreamId = m_currentCsid;
    // Has to run before the move below, which takes the payload and its size away.
    m_bufferedBytes -= st.partial.size();
    out->payload = std::move(st.partial);
    st.partial = QByteArray();
    st.inProgress = false;
    m_current = nullptr;

    // These two change how the following chunks are read, so they take effect here.
    if (out->typeId == RtmpMessage::SetChunkSize) {
        if (out->payload.size() < 4) {
            fail(Error::BadControlMessage);
            return;
        }
        const quint32 size = wire::readU32(reinterpret_cast<const uchar *>(out->payload.constData()));
        if (size < 1 || size > kMaxChunkSize) {
            fail(Error::BadChunkSize);
            return;
        }
        // Holds from the next chunk header on, also for messages of other chunk streams that are
        // still incomplete.
        m_chunkSize = size;
    } else if (out->typeId == RtmpMessage::Abort) {
        if (out->payload.size() < 4) {
            fail(Error::BadControlMessage);
            return;
        }
        const quint32 csid = wire::readU32(reinterpret_cast<const uchar *>(out->payload.constData()));
        // An unknown stream is ignored. Only the payload is dropped; the header fields stay for
        // later compressed headers.
        if (StreamState *aborted = findState(csid))
            dropPartial(*aborted);
    }
}

bool ChunkReader::readMessage(RtmpMessage *out)
{
    while (!hasError()) {
        const qsizetype avail = m_input.size() - m_inputPos;
        const auto *p = reinterpret_cast<const uchar *>(m_input.constData()) + m_inputPos;
        if (m_current) {
            if (m_chunkLeft > 0) {
                if (avail == 0)
                    return false;
                const quint32 take = quint32(qMin<qsizetype>(avail, m_chunkLeft));
                // Tested before copying, so the total over all chunk streams never passes the
                // limit.
                if (m_bufferedBytes + take > m_limits.maxBufferedBytes) {
                    fail(Error::BufferLimit);
                    return false;
                }
                m_current->partial.append(reinterpret_cast<const char *>(p), take);
                m_bufferedBytes += take;
                m_inputPos += take;
                m_chunkLeft -= take;
                if (m_chunkLeft > 0)
                    return false;
            }
            if (quint32(m_current->partial.size()) == m_current->length) {
                finishMessage(out);
                // A malformed control message returns false even though out has already been
                // filled.
                return !hasError();
            }
            m_current = nullptr; // chunk done, message continues in a later chunk
            continue;
        }
        const int avail18 = int(qMin<qsizetype>(avail, kMaxHeaderBytes));
        // With every byte the header can have in view, one look tells its full length.
        const int need = headerBytesNeeded(p, avail18);
        // Nothing has been consumed or stored in the stream's state yet, so the next call looks at
        // the same header again with more bytes.
        if (need > avail18)
            return false;
        if (!parseHeader(p, need))
            return false;
        m_inputPos += need;
    }
    return false;
}

} // namespace ozo::rtmp
