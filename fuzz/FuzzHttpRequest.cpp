// Feeds arbitrary bytes to the local class server's HTTP request parser, in pieces whose size the
// first byte picks, so requests split anywhere are read too; small bounds reach the limit paths. It
// must end without a crash, every request it gives must lie within its bounds, and a fault must stick.
#include "server/http/HttpRequestParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    ozo::server::HttpRequestParser::Limits limits;
    limits.maxHeadBytes = 2048;
    limits.maxHeaders = 16;
    limits.maxBodyBytes = 4096;
    ozo::server::HttpRequestParser parser(limits);
    const qsizetype piece = qsizetype(data[0] % 64) + 1;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    for (qsizetype at = 0; at < input.size(); at += piece) {
        parser.feed(input.mid(at, piece));
        ozo::server::HttpRequest request;
        for (;;) {
            const auto r = parser.next(&request);
            if (r == ozo::server::HttpRequestParser::Result::NeedMore)
                break;
            if (r == ozo::server::HttpRequestParser::Result::Error) {
                if (parser.next(&request) != ozo::server::HttpRequestParser::Result::Error ||
                    parser.errorStatus() < 400)
                    std::abort();
                return 0;
            }
            if (request.body.size() > limits.maxBodyBytes || request.headers.size() > limits.maxHeaders ||
                !request.target.startsWith('/'))
                std::abort();
            request.keepAlive();
        }
    }
    return 0;
}
