#pragma once

#include <QString>

#include <functional>

struct AVCodecContext;
struct AVDictionary;

namespace FfmpegEncoder {

/// Opens FFmpeg's encoder called name: configure sets the new context up, and options (may be null,
/// freed here) go to the encoder. Returns the open context, or null with error saying why: no such
/// encoder, or FFmpeg's own reason.
AVCodecContext *open(const char *name, const std::function<void(AVCodecContext *)> &configure, AVDictionary *options,
                     QString *error);

} // namespace FfmpegEncoder
