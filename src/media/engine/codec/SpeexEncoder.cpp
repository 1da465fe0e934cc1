/*
 * Cuts a stream of 16-bit samples into blocks of the codec's frame size and sends them through
 * libspeex, wrapping each packet as an RTMP audio body. open() must succeed before encode() gives
 * anything; leftover samples wait in m_pending for the next call. Opening again drops them and
 * restarts the timestamps.
 */
#include "media/engine/codec/SpeexEncoder.h"

#include "media/engine/codec/FfmpegEncoder.h"
#include "media/engine/codec/FlvMedia.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

SpeexEncoder::SpeexEncoder() = default;

SpeexEncoder::~SpeexEncoder()
{
    close();
}

void SpeexEncoder::close()
{
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_ctx);
    m_pending.clear();
}

bool SpeexEncoder::open(int framesPerPacket)
{
    close();
    AVDictionary *opts = nullptr;
    av_dict_set_int(&opts, "frames_per_packet", framesPerPacket, 0);
    m_ctx = FfmpegEncoder::open(
        "libspeex",
        [](AVCodecContext *ctx) {
            ctx->sample_rate = SAMPLE_RATE;
            ctx->sample_fmt = AV_SAMPLE_FMT_S16;
            av_channel_layout_default(&ctx->ch_layout, 1);
            ctx->time_base = AVRational{1, SAMPLE_RATE};
        },
        opts, &m_error);
    if (!m_ctx)
        return false;
    m_frame = av_frame_alloc();
    // av_frame_get_buffer sizes the block from the format, sample count and layout, so these come
    // first.
    m_frame->format = m_ctx->sample_fmt;
    m_frame->nb_samples = m_ctx->frame_size;
    av_channel_layout_copy(&m_frame->ch_layout, &m_ctx->ch_layout);
    av_frame_get_buffer(m_frame, 0);
    m_packet = av_packet_alloc();
    m_pts = 0;
    return true;
}

int SpeexEncoder::frameSize() const
{
    return m_ctx ? m_ctx->frame_size : 0;
}

QList<QByteArray> SpeexEncoder::encode(const QByteArray &pcm)
{
    QList<QByteArray> out;
    if (!m_ctx)
        return out;
    m_pending.append(pcm);
    const qsizetype bytes = qsizetype(m_ctx->frame_size) * 2;
    // With 320 samples a frame is 640 bytes: 1000 bytes in give one frame and leave 360 for the
    // next call.
    while (m_pending.size() >= bytes) {
        // The encoder may still hold a reference to the previous buffer; the frame then gets a new
        // one, so samples in use are not overwritten.
        av_frame_make_writable(m_frame);
        memcpy(m_frame->data[0], m_pending.constData(), size_t(bytes));
        m_pending.remove(0, bytes);
        m_frame->pts = m_pts;
        m_pts += m_ctx->frame_size;
        if (avcodec_send_frame(m_ctx, m_frame) < 0)
            break;
        while (avcodec_receive_packet(m_ctx, m_packet) == 0) {
            out.append(
                FlvMedia::speexPacket(QByteArray(reinterpret_cast<const char *>(m_packet->data), m_packet->size)));
            av_packet_unref(m_packet);
        }
    }
    return out;
}
