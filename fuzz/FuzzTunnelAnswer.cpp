// The RTMPT server's answers as the client's tunnel reads them: the session id of "/open/1", which
// goes into every later request's path, and the polling byte of every exchange. Reading must never
// crash; a session id it takes can never change the path it goes into.
#include "protocol/rtmp/HttpTunnelTransport.h"

#include <cstdint>
#include <cstdlib>

using ozo::rtmp::HttpTunnelTransport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString id = HttpTunnelTransport::sessionIdOf(input);
    for (const QChar c : id) {
        if (c.unicode() <= ' ' || c.unicode() >= 0x7f || c == QLatin1Char('/') || c == QLatin1Char('?') ||
            c == QLatin1Char('#'))
            std::abort();
    }
    if (id.size() > 256 || (!id.isEmpty() && !input.contains(id.toLatin1())))
        std::abort();
    const int delayMs = HttpTunnelTransport::pollDelayMsOf(input);
    if (delayMs < HttpTunnelTransport::kPollStepMs || delayMs > 255 * HttpTunnelTransport::kPollStepMs)
        std::abort();
    return 0;
}
