/*
 * Reads and writes the header list inside an envelope body. The declared count is checked against
 * the remaining input before memory is reserved for it. Problems are recorded on the reader, so
 * callers must check hasError() and not judge by the returned list.
 */
#include "protocol/remoting/RemotingHeader.h"

#include "protocol/amf/Amf3Reader.h"
#include "protocol/amf/Amf3Writer.h"

namespace ozo::remoting {

namespace {

// A header takes at least a two-byte name length and a one-byte value.
constexpr qint64 MinHeaderBytes = 3;

} // namespace

QList<RemotingHeader> RemotingHeader::readList(amf::Amf3Reader &in)
{
    QList<RemotingHeader> headers;
    const qint32 count = in.readInt32();
    if (in.hasError())
        return headers;
    if (count < 0) {
        in.fail(amf::DecodeError::TooLarge);
        return headers;
    }
    // A count of 100 needs at least 300 bytes left. The product is taken in 64 bits, since a large
    // 32-bit count times 3 would overflow.
    if (qint64(count) * MinHeaderBytes > qint64(in.bytesLeft())) {
        in.fail(amf::DecodeError::Truncated);
        return headers;
    }
    headers.reserve(count);
    // Stops after the first failed read, so the list may then end in an incomplete header.
    for (qint32 i = 0; i < count && !in.hasError(); ++i) {
        RemotingHeader header;
        header.name = in.readUtf();
        header.value = in.read();
        headers.append(header);
    }
    return headers;
}

void RemotingHeader::writeList(const QList<RemotingHeader> &headers, amf::Amf3Writer &out)
{
    out.writeInt32(qint32(headers.size()));
    for (const RemotingHeader &header : headers) {
        out.writeUtf(header.name);
        out.write(header.value);
    }
}

} // namespace ozo::remoting
