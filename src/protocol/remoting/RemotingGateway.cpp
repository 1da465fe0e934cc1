/*
 * Translates between packets and calls on the server's side of the protocol. Decoding unpacks each
 * message body, checks that it is a list with one request envelope, and keeps the response URI
 * that the answer must be addressed to. Encoding wraps each result or error record in an answer
 * envelope and picks the path from the failed flag; the single-answer functions go through
 * encodeAnswers(). Both directions register the aliases first, and no state is kept between calls.
 */
#include "protocol/remoting/RemotingGateway.h"

#include "protocol/amf/Amf0.h"
#include "protocol/remoting/AmfPacket.h"
#include "protocol/remoting/AnswerEnvelope.h"
#include "protocol/remoting/RemotingAliases.h"

namespace ozo::remoting {

bool RemotingGateway::decodeRequest(const QByteArray &packet, QList<Call> *calls, amf::DecodeLimits limits)
{
    registerRemotingAliases();
    calls->clear();
    AmfPacket decoded;
    if (!AmfPacket::decode(packet, &decoded, limits))
        return false;
    // Collected apart from the output, so a bad third message leaves the caller's list empty and
    // not holding the first two calls.
    QList<Call> read;
    for (const AmfPacket::Message &message : std::as_const(decoded.messages)) {
        amf::Amf0Reader reader(message.body, limits);
        const QVariant body = reader.read();
        if (reader.hasError() || !reader.atEnd())
            return false;
        // A body of another type becomes an empty list, which the size check below refuses before
        // first() is reached.
        const QVariantList arguments = body.typeId() == QMetaType::QVariantList ? body.toList() : QVariantList();
        if (arguments.size() != 1 || arguments.first().typeId() != qMetaTypeId<RequestEnvelope>())
            return false;
        read.append(Call{message.targetUri, message.responseUri, arguments.first().value<RequestEnvelope>()});
    }
    *calls = read;
    return true;
}

QByteArray RemotingGateway::encodeResult(const QString &responseUri, const QVariant &result)
{
    Answer answer;
    answer.responseUri = responseUri;
    answer.result = result;
    return encodeAnswers({answer});
}

QByteArray RemotingGateway::encodeError(const QString &responseUri, const ErrorRecord &error)
{
    Answer answer;
    answer.responseUri = responseUri;
    answer.failed = true;
    answer.error = error;
    return encodeAnswers({answer});
}

QByteArray RemotingGateway::encodeAnswers(const QList<Answer> &answers)
{
    registerRemotingAliases();
    AmfPacket packet;
    for (const Answer &answer : answers) {
        AnswerEnvelope envelope;
        // The failed flag alone decides which field is sent; the other one is ignored.
        envelope.result = answer.failed ? QVariant::fromValue(answer.error) : answer.result;
        amf::Amf0Writer writer;
        writer.writeAmf3(QVariant::fromValue(envelope));
        // One answer that cannot be encoded discards the whole packet, including the answers
        // already added.
        if (writer.hasError())
            return {};
        const QString path = answer.failed ? QStringLiteral("/onStatus") : QStringLiteral("/onResult");
        packet.messages.append(AmfPacket::Message{answer.responseUri + path, QStringLiteral("null"), writer.take()});
    }
    return packet.encode();
}

QVariant RemotingGateway::voidResult()
{
    return QVariant::fromValue(amf::TypedObject{VoidResultAlias, {}});
}

} // namespace ozo::remoting
