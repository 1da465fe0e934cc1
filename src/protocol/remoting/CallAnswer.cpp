/*
 * Finds the answer to one call by its target: for "/1" that is "/1/onResult" or "/1/onStatus", and
 * the first match decides, whatever follows it. Its body must decode to an AnswerEnvelope, whose
 * result becomes the call's value or its error record. Other outcomes are Malformed with a problem
 * text.
 */
#include "protocol/remoting/CallAnswer.h"

#include "protocol/amf/Amf0.h"
#include "protocol/remoting/AmfPacket.h"
#include "protocol/remoting/AnswerEnvelope.h"
#include "protocol/remoting/RemotingAliases.h"

namespace ozo::remoting {

namespace {

CallAnswer malformed(const QString &problem)
{
    CallAnswer answer;
    answer.problem = problem;
    return answer;
}

} // namespace

CallAnswer CallAnswer::read(const QByteArray &bytes, const QString &responseUri)
{
    AmfPacket packet;
    if (!AmfPacket::decode(bytes, &packet))
        return malformed(QStringLiteral("Undecodable answer"));
    const QString onResult = responseUri + QStringLiteral("/onResult");
    const QString onStatus = responseUri + QStringLiteral("/onStatus");
    for (const AmfPacket::Message &message : std::as_const(packet.messages)) {
        const bool isResult = message.targetUri == onResult;
        if (!isResult && message.targetUri != onStatus)
            continue;
        amf::Amf0Reader reader(message.body);
        const QVariant body = reader.read();
        // The value must fill the whole body, and the type test holds only if the reader turned
        // the record into an AnswerEnvelope; a plain TypedObject fails here.
        if (reader.hasError() || !reader.atEnd() || body.typeId() != qMetaTypeId<AnswerEnvelope>())
            return malformed(QStringLiteral("Undecodable answer"));
        const QVariant result = body.value<AnswerEnvelope>().result;
        CallAnswer answer;
        if (isResult) {
            answer.kind = Result;
            // A void answer is known by its alias alone; any fields it has are dropped.
            const bool isVoid = result.typeId() == qMetaTypeId<amf::TypedObject>() &&
                                result.value<amf::TypedObject>().alias == VoidResultAlias;
            answer.result = isVoid ? QVariant() : result;
            return answer;
        }
        if (result.typeId() != qMetaTypeId<ErrorRecord>())
            return malformed(QStringLiteral("Error answer without an error record"));
        answer.kind = Error;
        answer.error = result.value<ErrorRecord>();
        return answer;
    }
    return malformed(QStringLiteral("No answer to the call"));
}

} // namespace ozo::remoting
