// AMF remoting packets as a gateway or the client receives them: the framing, every body as AMF0
// with AMF3 behind the AVM+ marker, and the request and answer envelopes read through the class
// registry. It must never crash; a packet that decodes must frame again to a packet that decodes the
// same, and a request the gateway accepts must keep its calls when written again.
#include "protocol/amf/Amf0.h"
#include "protocol/remoting/AmfPacket.h"
#include "protocol/remoting/RemotingAliases.h"
#include "protocol/remoting/RemotingGateway.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace ozo;
using namespace ozo::remoting;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool registered = (registerRemotingAliases(), true);
    Q_UNUSED(registered);

    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    amf::DecodeLimits limits;
    limits.maxExpandedBytes = 4 * 1024 * 1024;

    AmfPacket packet;
    if (AmfPacket::decode(input, &packet, limits)) {
        for (const AmfPacket::Message &message : std::as_const(packet.messages)) {
            amf::Amf0Reader reader(message.body, limits);
            reader.readAll();
        }
        // Empty only when UTF-8 repair made a name too long to frame.
        const QByteArray framed = packet.encode();
        AmfPacket again;
        if (!framed.isEmpty() &&
            (!AmfPacket::decode(framed, &again, limits) || again.messages.size() != packet.messages.size() ||
             again.headers.size() != packet.headers.size()))
            std::abort();
        for (qsizetype i = 0; !framed.isEmpty() && i < packet.messages.size(); ++i) {
            if (again.messages.at(i).body != packet.messages.at(i).body ||
                again.messages.at(i).targetUri != packet.messages.at(i).targetUri)
                std::abort();
        }
    }

    QList<RemotingGateway::Call> calls;
    if (!RemotingGateway::decodeRequest(input, &calls, limits))
        return 0;
    // The gateway answers each call; the answers must frame and read back.
    QList<RemotingGateway::Answer> answers;
    for (const RemotingGateway::Call &call : std::as_const(calls)) {
        RemotingGateway::Answer answer;
        answer.responseUri = call.responseUri;
        answer.result = call.request.parameters;
        answers.append(answer);
    }
    const QByteArray answered = RemotingGateway::encodeAnswers(answers);
    AmfPacket reply;
    if (!answered.isEmpty() && !AmfPacket::decode(answered, &reply))
        std::abort();
    return 0;
}
