// The client's reader of the gateway's answers, on arbitrary packets: the first byte picks which
// call the answer is read for. It must never crash and must always say one of its three things,
// with a reason when the packet is no answer.
#include "protocol/remoting/CallAnswer.h"
#include "protocol/remoting/RemotingAliases.h"

#include <cstdint>
#include <cstdlib>

using namespace ozo::remoting;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool registered = (registerRemotingAliases(), true);
    Q_UNUSED(registered);
    if (size == 0)
        return 0;
    const QString responseUri = QLatin1Char('/') + QString::number(data[0] % 8);
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const CallAnswer answer = CallAnswer::read(input, responseUri);
    switch (answer.kind) {
    case CallAnswer::Result:
    case CallAnswer::Error:
        break;
    case CallAnswer::Malformed:
        if (answer.problem.isEmpty())
            std::abort();
        break;
    default:
        std::abort();
    }
    return 0;
}
