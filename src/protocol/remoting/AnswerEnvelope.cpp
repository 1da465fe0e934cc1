/*
 * Maps the envelope to and from an AMF3 body, headers first and then the result; both directions
 * must keep that order, since no names are written.
 */
#include "protocol/remoting/AnswerEnvelope.h"

#include "protocol/amf/Amf3Reader.h"
#include "protocol/amf/Amf3Writer.h"

namespace ozo::remoting {

QVariant AnswerEnvelope::readExternal(amf::Amf3Reader &in)
{
    AnswerEnvelope envelope;
    envelope.headers = RemotingHeader::readList(in);
    envelope.result = in.read();
    // Gives an invalid value rather than a half-filled envelope.
    if (in.hasError())
        return {};
    return QVariant::fromValue(envelope);
}

void AnswerEnvelope::writeExternal(const QVariant &value, amf::Amf3Writer &out)
{
    const AnswerEnvelope envelope = value.value<AnswerEnvelope>();
    RemotingHeader::writeList(envelope.headers, out);
    out.write(envelope.result);
}

} // namespace ozo::remoting
