// The local class server's RTMPT requests: arbitrary bytes through the HTTP request parser, then each
// request through the tunnel's reading of its method, path and type. It must never crash, and a
// session id it reads can only be one whole path segment.
#include "server/http/HttpRequestParser.h"
#include "server/rtmp/RtmptServer.h"

#include <cstdint>
#include <cstdlib>

using ozo::server::HttpRequest;
using ozo::server::HttpRequestParser;
using ozo::server::RtmptServer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    HttpRequestParser::Limits limits;
    limits.maxHeadBytes = 4096;
    limits.maxHeaders = 32;
    limits.maxBodyBytes = 8192;
    HttpRequestParser parser(limits);
    parser.feed(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    HttpRequest request;
    while (parser.next(&request) == HttpRequestParser::Result::Request) {
        const RtmptServer::Request r = RtmptServer::readRequest(request);
        const bool session = r.kind == RtmptServer::Request::Kind::Send || r.kind == RtmptServer::Request::Kind::Idle ||
                             r.kind == RtmptServer::Request::Kind::Close;
        if (!session && !r.sessionId.isEmpty())
            std::abort();
        if (r.sessionId.contains(QLatin1Char('/')))
            std::abort();
        if (r.kind != RtmptServer::Request::Kind::WrongMethod && request.method != "POST")
            std::abort();
    }
    return 0;
}
