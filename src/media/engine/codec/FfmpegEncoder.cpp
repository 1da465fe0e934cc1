/*
 * Finds an encoder by name, lets the caller configure its context and opens it, freeing the
 * options on success and failure alike. The caller owns the returned context.
 */
#include "media/engine/codec/FfmpegEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/dict.h>
}

AVCodecContext *FfmpegEncoder::open(const char *name, const std::function<void(AVCodecContext *)> &configure,
                                    AVDictionary *options, QString *error)
{
    const AVCodec *codec = avcodec_find_encoder_by_name(name);
    if (!codec) {
        av_dict_free(&options);
        *error = QStringLiteral("no %1 encoder").arg(QLatin1String(name));
        return nullptr;
    }
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    configure(ctx);
    // FFmpeg replaces the dictionary with the entries it did not use, so it still needs freeing
    // afterwards.
    const int rc = avcodec_open2(ctx, codec, &options);
    av_dict_free(&options);
    if (rc < 0) {
        char text[128];
        av_strerror(rc, text, sizeof text);
        *error = QString::fromLatin1(text);
        avcodec_free_context(&ctx);
        return nullptr;
    }
    return ctx;
}
