#pragma once

#include "protocol/amf/AmfTypes.h"
#include "protocol/remoting/ErrorRecord.h"
#include "protocol/remoting/RequestEnvelope.h"

#include <QByteArray>
#include <QList>

namespace ozo::remoting {

/// The gateway's side of the wire format, for a server: decodes a request packet into its calls
/// (service, operation, parameters) and encodes the answers the client's channel reads.
class RemotingGateway
{
public:
    /// One call of a request packet.
    struct Call
    {
        QString targetUri;   ///< "" from this program's client
        QString responseUri; ///< what the answer must name
        RequestEnvelope request;
    };
    /// One answer: a result, or (failed) an error record on the call's error path.
    struct Answer
    {
        QString responseUri;
        bool failed = false;
        QVariant result;
        ErrorRecord error;
    };

    /// The calls of a request packet; false (and no calls) when the packet or any call in it does not
    /// decode. Every call's body must be the argument list holding one request envelope.
    static bool decodeRequest(const QByteArray &packet, QList<Call> *calls, amf::DecodeLimits limits = {});

    /// The answer packet of one call with its result; voidResult() for an operation with none.
    static QByteArray encodeResult(const QString &responseUri, const QVariant &result);
    /// The answer packet of one failed call.
    static QByteArray encodeError(const QString &responseUri, const ErrorRecord &error);
    /// The answers of several calls in one packet, in order. Empty when a result cannot be encoded.
    static QByteArray encodeAnswers(const QList<Answer> &answers);

    /// The void-result marker: an empty typed object under VoidResultAlias, read as null by the client.
    static QVariant voidResult();
};

} // namespace ozo::remoting
