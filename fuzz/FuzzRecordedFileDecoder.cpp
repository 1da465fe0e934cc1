// A recorded stream file as playback opens it: the input is written to a file in a folder of the
// run's own and decoded, then sought into and decoded again. Nothing may crash or leak; a file that
// does not open says why; a picture is never empty and has the size it says; sound comes in whole
// 16-bit samples; a seek into the middle, to the start or past the end leaves it decoding.
#include "media/engine/recorded/RecordedFileDecoder.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

/// The file each input is written to: in memory where the system has a memory file system.
const QString &inputPath()
{
    static QTemporaryDir dir = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        return shm.isDir() && shm.isWritable()
                   ? QTemporaryDir(QStringLiteral("/dev/shm/fuzz_recorded_file_decoder-XXXXXX"))
                   : QTemporaryDir();
    }();
    static const QString path = QDir(dir.path()).filePath(QStringLiteral("input.flv"));
    return path;
}

/// Decodes up to `most` pieces, each checked.
void decodeSome(RecordedFileDecoder &decoder, int most)
{
    RecordedFrame frame;
    for (int i = 0; i < most && decoder.next(&frame); ++i) {
        if (frame.kind == RecordedFrame::Picture) {
            if (frame.picture.isNull() || frame.picture.width() <= 0 || frame.picture.height() <= 0 ||
                frame.picture.size() != decoder.videoSize())
                std::abort();
        } else if (frame.kind == RecordedFrame::Sound) {
            if (frame.pcm.isEmpty() || frame.pcm.size() % 2 != 0)
                std::abort();
        } else {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // FFmpeg's own notes on each damaged packet would be the run's largest output.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    Q_UNUSED(quiet);
    {
        QFile f(inputPath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    RecordedFileDecoder decoder;
    QString error;
    if (!decoder.open(inputPath(), &error)) {
        if (error.isEmpty() || decoder.isOpen())
            std::abort();
        return 0;
    }
    if (decoder.durationMs() < 0)
        std::abort();
    decodeSome(decoder, 48);
    // Into the middle, back to the start, past the end: decoding goes on from each.
    const qint64 at = size >= 2 ? qint64(data[size - 1]) * 40 : 0;
    for (const qint64 ms : {at, qint64(0), decoder.durationMs() + 1000}) {
        if (decoder.seek(ms))
            decodeSome(decoder, 16);
        else if (!decoder.isOpen())
            std::abort();
    }
    decoder.close();
    if (decoder.isOpen() || decoder.next(nullptr))
        std::abort();
    return 0;
}
