// RTMP addresses as the configuration, the media-host lookup and the user give them. Parsing must
// never crash; an address it takes has a known scheme, a host, a port and an application, and the
// tcUrl made from it parses to the same connection.
#include "protocol/rtmp/RtmpUrl.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using ozo::rtmp::RtmpUrl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto url = RtmpUrl::parse(text);
    if (!url)
        return 0;
    if (RtmpUrl::defaultPort(url->scheme) == 0 || url->host.isEmpty() || url->port == 0 || url->app.isEmpty() ||
        url->app.contains(QLatin1Char('/')))
        std::abort();
    const auto again = RtmpUrl::parse(url->tcUrl());

    if (!again || again->scheme != url->scheme || again->host != url->host || again->port != url->port ||
        again->appPath() != url->appPath())
        std::abort();
    return 0;
}
