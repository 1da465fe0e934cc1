// The rtmp port's choice by the first byte a connection sends. Every byte value must give one of
// the answers, and the ones that matter the ones the listeners need.
#include "server/rtmp/SharedPortServer.h"

#include <cstdint>
#include <cstdlib>

using ozo::server::SharedPortServer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        const uchar b = data[i];
        const SharedPortServer::Protocol p = SharedPortServer::protocolOf(b);
        if ((b == 0x16 && p != SharedPortServer::Protocol::Tls) || (b == 3 && p != SharedPortServer::Protocol::Rtmp) ||
            ((b == 'G' || b == 'P') && p != SharedPortServer::Protocol::Http) ||
            (b >= 0x80 && p == SharedPortServer::Protocol::Rtmp))
            std::abort();
    }
    return 0;
}
