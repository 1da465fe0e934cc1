/*
 * Tells the AMF class registry how to turn the remoting objects into AMF and back. The two
 * envelopes hand over functions that read and write their own bodies on the stream, while the
 * error record is converted to and from a map of named fields. The channel's constructor and the
 * gateway run this before they encode or decode anything.
 */
#include "protocol/remoting/RemotingAliases.h"

#include "protocol/amf/ClassRegistry.h"
#include "protocol/remoting/AnswerEnvelope.h"
#include "protocol/remoting/ErrorRecord.h"
#include "protocol/remoting/RequestEnvelope.h"

namespace ozo::remoting {

void registerRemotingAliases()
{
    amf::ClassRegistry &registry = amf::ClassRegistry::instance();

    amf::ClassRegistry::Entry request;
    request.alias = RequestEnvelopeAlias;
    request.metaTypeId = qMetaTypeId<RequestEnvelope>();
    request.readExternal = &RequestEnvelope::readExternal;
    request.writeExternal = &RequestEnvelope::writeExternal;
    registry.add(request);

    amf::ClassRegistry::Entry answer;
    answer.alias = AnswerEnvelopeAlias;
    answer.metaTypeId = qMetaTypeId<AnswerEnvelope>();
    answer.readExternal = &AnswerEnvelope::readExternal;
    answer.writeExternal = &AnswerEnvelope::writeExternal;
    registry.add(answer);

    amf::ClassRegistry::Entry error;
    error.alias = ErrorRecordAlias;
    error.metaTypeId = qMetaTypeId<ErrorRecord>();
    // This entry sets decode and encode instead of the external pair, so ErrorRecord sees only the
    // field map and not the stream.
    error.decode = [](const QVariantMap &fields) { return QVariant::fromValue(ErrorRecord::fromFields(fields)); };
    error.encode = [](const QVariant &value) { return value.value<ErrorRecord>().toFields(); };
    registry.add(error);
}

} // namespace ozo::remoting
