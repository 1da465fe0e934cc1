// The bodies of a played stream's audio and video messages, as they reach the decoder: the input
// is a run of messages, each a kind byte (odd: video), a 16-bit length and that many bytes. Nothing
// may crash or leak, a picture is never empty, and sound comes in whole 16-bit samples.
#include "media/engine/codec/MediaDecoder.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // FFmpeg's own notes on each damaged picture would be the run's largest output.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    Q_UNUSED(quiet);
    MediaDecoder decoder;
    size_t at = 0;
    int messages = 0;
    while (at + 3 <= size && ++messages <= 16) {
        const bool video = data[at] & 1;
        const size_t length = std::min<size_t>(size_t(data[at + 1]) << 8 | data[at + 2], size - at - 3);
        const QByteArray body(reinterpret_cast<const char *>(data + at + 3), qsizetype(length));
        at += 3 + length;
        if (video) {
            for (const QImage &picture : decoder.decodeVideo(body)) {
                if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
                    std::abort();
            }
        } else if (decoder.decodeAudio(body).size() % 2 != 0) {
            std::abort();
        }
    }
    return 0;
}
