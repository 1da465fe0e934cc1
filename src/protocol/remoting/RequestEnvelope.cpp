/*
 * Converts a request envelope to and from its AMF3 body. Reader and writer must keep the same
 * field order, because the body carries no field names. Any read failure yields a null QVariant,
 * with the cause left on the reader.
 */
#include "protocol/remoting/RequestEnvelope.h"

#include "protocol/amf/Amf3Reader.h"
#include "protocol/amf/Amf3Writer.h"

namespace ozo::remoting {

QVariant RequestEnvelope::readExternal(amf::Amf3Reader &in)
{
    RequestEnvelope envelope;
    envelope.headers = RemotingHeader::readList(in);
    envelope.service = in.readUtf();
    envelope.operation = in.readUtf();
    const qint32 count = in.readInt32();
    // Checked before count is used, as its value means nothing after a failed read.
    if (in.hasError())
        return {};
    if (count < 0) {
        in.fail(amf::DecodeError::TooLarge);
        return {};
    }
    // Each parameter takes at least its marker byte.
    if (qint64(count) > qint64(in.bytesLeft())) {
        in.fail(amf::DecodeError::Truncated);
        return {};
    }
    // The count is bounded by now: 1000 parameters with 10 bytes left were refused above, before
    // any memory was reserved.
    envelope.parameters.reserve(count);
    for (qint32 i = 0; i < count && !in.hasError(); ++i)
        envelope.parameters.append(in.read());
    if (in.hasError())
        return {};
    return QVariant::fromValue(envelope);
}

void RequestEnvelope::writeExternal(const QVariant &value, amf::Amf3Writer &out)
{
    const RequestEnvelope envelope = value.value<RequestEnvelope>();
    RemotingHeader::writeList(envelope.headers, out);
    out.writeUtf(envelope.service);
    out.writeUtf(envelope.operation);
    out.writeInt32(qint32(envelope.parameters.size()));
    for (const QVariant &parameter : envelope.parameters)
        out.write(parameter);
}

} // namespace ozo::remoting
