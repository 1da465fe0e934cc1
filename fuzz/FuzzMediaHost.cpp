// The media-host lookup's answer, as the connection step checks it before it puts the host into the
// media address. It must never crash, and a host it accepts must make an address that names that
// host (and port) and the application, and nothing else.
#include "live/connection/model/MediaHostLookup.h"
#include "protocol/rtmp/RtmpUrl.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString answer = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString host = MediaHostLookup::validHost(answer);
    if (host.isEmpty())
        return 0;
    if (host != answer.trimmed())
        std::abort();
    const auto url = ozo::rtmp::RtmpUrl::parse(QStringLiteral("rtmp://") + host + QStringLiteral("/Tamvo"));
    if (!url || url->app != QLatin1String("Tamvo") || !url->instance.isEmpty())
        std::abort();
    if (url->explicitPort && host.mid(host.lastIndexOf(QLatin1Char(':')) + 1).toUInt() != url->port)
        std::abort();
    return 0;
}
