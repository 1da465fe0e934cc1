/*
 * Turns RTMP message bodies into 32-bit pictures and 16-bit mono samples with libavcodec. FlvMedia
 * first takes each body apart; a sequence header then opens the H.264 decoder, and coded pictures
 * are dropped until that has happened, while the Speex decoder is opened by the first usable sound
 * packet. Both paths borrow the same packet and frame, so each call empties them before it
 * returns, and calls must not overlap. The scaler and its padded buffer are kept between pictures.
 */
#include "media/engine/codec/MediaDecoder.h"

#include "media/engine/codec/FlvMedia.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>

MediaDecoder::MediaDecoder() : m_frame(av_frame_alloc()), m_packet(av_packet_alloc()) {}

MediaDecoder::~MediaDecoder()
{
    if (m_sws)
        sws_freeContext(m_sws);
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_audio);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
}

// Replaces any decoder already open, so the reference pictures it held are gone and prediction has
// to start again from a key picture.
bool MediaDecoder::openVideo(const QByteArray &configuration)
{
    avcodec_free_context(&m_video);
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec)
        return false;
    m_video = avcodec_alloc_context3(codec);
    m_video->thread_count = 1;
    // The context frees extradata itself, so the block must come from FFmpeg's own allocator; the
    // zeroed padding is needed because bitstream readers may read past the end.
    m_video->extradata =
        static_cast<uint8_t *>(av_mallocz(size_t(configuration.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
    memcpy(m_video->extradata, configuration.constData(), size_t(configuration.size()));
    m_video->extradata_size = int(configuration.size());
    if (avcodec_open2(m_video, codec, nullptr) < 0) {
        avcodec_free_context(&m_video);
        return false;
    }
    m_configuration = configuration;
    return true;
}

QList<QImage> MediaDecoder::decodeVideo(const QByteArray &body)
{
    QList<QImage> out;
    const FlvMedia::VideoBody v = FlvMedia::parseVideo(body);
    if (v.kind == FlvMedia::VideoBody::SequenceHeader) {
        // A header equal to the stored one is skipped, which keeps the decoder and its reference
        // pictures when a stream repeats it.
        if (v.data != m_configuration && !openVideo(v.data))
            ++m_videoErrors;
        return out;
    }
    if (v.kind != FlvMedia::VideoBody::Picture || !m_video || v.data.isEmpty())
        return out;
    if (av_new_packet(m_packet, int(v.data.size())) < 0)
        return out;
    memcpy(m_packet->data, v.data.constData(), size_t(v.data.size()));
    if (v.keyFrame)
        m_packet->flags |= AV_PKT_FLAG_KEY;
    const int rc = avcodec_send_packet(m_video, m_packet);
    av_packet_unref(m_packet);
    if (rc < 0) {
        ++m_videoErrors;
        return out;
    }
    while (avcodec_receive_frame(m_video, m_frame) == 0) {
        const int w = m_frame->width, h = m_frame->height;
        if (!m_sws || w != m_swsWidth || h != m_swsHeight || m_frame->format != m_swsFormat) {
            if (m_sws)
                sws_freeContext(m_sws);
            m_sws = sws_getContext(w, h, AVPixelFormat(m_frame->format), w, h, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
                                   nullptr, nullptr);
            m_swsWidth = w;
            m_swsHeight = h;
            m_swsFormat = m_frame->format;
        }
        // The scaler's vector code may write past the end of a row; it gets a padded buffer of its
        // own, and the picture is copied out of it.
        const int stride = FFALIGN(w * 4, 64);
        // For 360 by 240 a row of 1440 bytes is padded to 1472, and the buffer takes 1472 * 241 +
        // 64 = 354816 bytes.
        m_scaled.resize(qsizetype(stride) * (h + 1) + 64);
        uint8_t *dst[1] = {reinterpret_cast<uint8_t *>(m_scaled.data())};
        const int dstStride[1] = {stride};
        sws_scale(m_sws, m_frame->data, m_frame->linesize, 0, h, dst, dstStride);
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            memcpy(image.scanLine(y), m_scaled.constData() + qsizetype(y) * stride, size_t(w) * 4);
        out.append(image);
        av_frame_unref(m_frame);
    }
    return out;
}

bool MediaDecoder::openAudio()
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_SPEEX);
    if (!codec)
        return false;
    // The Speex decoder gets no configuration record here, so rate and channel count are set by
    // hand before it opens.
    m_audio = avcodec_alloc_context3(codec);
    m_audio->sample_rate = 16000;
    av_channel_layout_default(&m_audio->ch_layout, 1);
    if (avcodec_open2(m_audio, codec, nullptr) < 0) {
        avcodec_free_context(&m_audio);
        return false;
    }
    return true;
}

QByteArray MediaDecoder::decodeAudio(const QByteArray &body)
{
    QByteArray out;
    const QByteArray packet = FlvMedia::parseSpeex(body);
    if (packet.isEmpty() || (!m_audio && !openAudio()))
        return out;
    if (av_new_packet(m_packet, int(packet.size())) < 0)
        return out;
    memcpy(m_packet->data, packet.constData(), size_t(packet.size()));
    const int rc = avcodec_send_packet(m_audio, m_packet);
    av_packet_unref(m_packet);
    if (rc < 0)
        return out;
    while (avcodec_receive_frame(m_audio, m_frame) == 0) {
        const int n = m_frame->nb_samples;
        const qsizetype at = out.size();
        out.resize(at + qsizetype(n) * 2);
        // Growing the array may move it, so the write pointer is taken only afterwards.
        auto *dst = reinterpret_cast<qint16 *>(out.data() + at);
        switch (m_frame->format) {
        case AV_SAMPLE_FMT_S16:
        case AV_SAMPLE_FMT_S16P:
            memcpy(dst, m_frame->data[0], size_t(n) * 2);
            break;
        case AV_SAMPLE_FMT_FLT:
        case AV_SAMPLE_FMT_FLTP: {
            const auto *src = reinterpret_cast<const float *>(m_frame->data[0]);
            // Clamping first keeps the product inside 16 bits: 0.5 becomes 16384, and 1.7 becomes
            // 32767 instead of overflowing.
            for (int i = 0; i < n; ++i)
                dst[i] = qint16(std::lround(qBound(-1.0f, src[i], 1.0f) * 32767.0f));
            break;
        }
        default:
            // A sample format not handled above gives silence of the same length, so later sound
            // keeps its place.
            memset(dst, 0, size_t(n) * 2);
        }
        av_frame_unref(m_frame);
    }
    return out;
}
