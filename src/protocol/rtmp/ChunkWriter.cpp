/*
 * Encodes messages as RTMP chunks, remembering for each chunk stream what the last header said so
 * that later headers can leave out what has not changed. write() validates first, picks the header
 * type by comparing with that state, updates it and then splits the payload. The receiver keeps
 * matching state, so the output has to reach it complete and in the order written.
 */
#include "protocol/rtmp/ChunkWriter.h"

#include "protocol/amf/BigEndian.h"

namespace ozo::rtmp {

namespace {
constexpr quint32 kExtendedMarker = 0xFFFFFF;

// The id takes one, two or three bytes. Id 320 is stored as 320 - 64 = 256, low byte first: 0x00,
// then 0x01.
void appendBasicHeader(QByteArray &out, int fmt, quint32 csid)
{
    if (csid <= 63) {
        out.append(char((fmt << 6) | csid));
    } else if (csid <= 319) {
        out.append(char(fmt << 6));
        out.append(char(csid - 64));
    } else {
        out.append(char((fmt << 6) | 1));
        out.append(char((csid - 64) & 0xff));
        out.append(char((csid - 64) >> 8));
    }
}
} // namespace

bool ChunkWriter::setChunkSize(quint32 chunkSize)
{
    if (chunkSize < 1 || chunkSize > 0x7FFFFFFF)
        return false;
    m_chunkSize = chunkSize;
    return true;
}

// A refused message gives an empty array here, since a valid one has at least a header.
QByteArray ChunkWriter::write(const RtmpMessage &message)
{
    QByteArray out;
    write(message, &out);
    return out;
}

bool ChunkWriter::write(const RtmpMessage &m, QByteArray *out)
{
    const quint32 csid = m.chunkStreamId;
    if (csid < RtmpMessage::kMinChunkStream || csid > RtmpMessage::kMaxChunkStream)
        return false;
    if (m.payload.size() > qsizetype(kMaxMessageBytes))
        return false;
    const quint32 length = quint32(m.payload.size());

    auto found = m_streams.find(csid);
    const bool known = found != m_streams.end();
    // The entry is created only after the checks above, so a refused message leaves no state
    // behind.
    StreamState &st = known ? found->second : m_streams[csid];

    int fmt = 0;
    quint32 delta = 0;
    // A timestamp going backwards, or a new message stream, needs the absolute form.
    if (known && st.streamId == m.streamId && m.timestampMs >= st.timestampMs) {
        // Equal messages at 0, 20 and 40 ms get type 0, then type 2 with delta 20, then type 3,
        // which repeats that delta.
        delta = m.timestampMs - st.timestampMs;
        if (length != st.length || m.typeId != st.typeId)
            fmt = 1;
        else if (st.deltaKnown && delta == st.deltaMs)
            fmt = 3;
        else
            fmt = 2;
    }

    // Rounds up: 300 bytes at 128 give 427 / 128 = 3 chunks. The reserve allows 18 bytes for the
    // first header and 7 for each continuation, 3 of basic header plus 4 of extended timestamp.
    const qsizetype chunks = length == 0 ? 1 : (length + m_chunkSize - 1) / m_chunkSize;
    out->reserve(out->size() + length + 18 + (chunks - 1) * 7);

    appendBasicHeader(*out, fmt, csid);
    if (fmt < 3) {
        const quint32 field = fmt == 0 ? m.timestampMs : delta;
        st.extended = field >= kExtendedMarker;
        st.extendedValue = field;
        wire::appendU24(*out, st.extended ? kExtendedMarker : field);
        if (fmt <= 1) {
            wire::appendU24(*out, length);
            wire::appendU8(*out, m.typeId);
            if (fmt == 0)
                wire::appendU32Le(*out, m.streamId);
        }
        // Type 3 after type 0 would mean "add the timestamp again", a reading not every peer
        // shares, so only an explicit delta is ever repeated.
        st.deltaKnown = fmt != 0;
        st.deltaMs = fmt == 0 ? m.timestampMs : delta;
    }
    if (st.extended)
        wire::appendU32(*out, st.extendedValue);

    st.timestampMs = m.timestampMs;
    st.length = length;
    st.typeId = m.typeId;
    st.streamId = m.streamId;

    const char *data = m.payload.constData();
    quint32 sent = 0;
    while (true) {
        const quint32 take = qMin(m_chunkSize, length - sent);
        out->append(data + sent, take);
        sent += take;
        if (sent >= length)
            break;
        // Continuation chunks repeat the extended timestamp, as the common peers expect.
        appendBasicHeader(*out, 3, csid);
        if (st.extended)
            wire::appendU32(*out, st.extendedValue);
    }
    return true;
}

} // namespace ozo::rtmp
