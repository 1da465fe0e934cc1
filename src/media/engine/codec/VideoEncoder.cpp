/*
 * Converts pictures to YUV 4:2:0, encodes them with libx264 and repacks the output from Annex B
 * into RTMP video bodies. open() builds the sequence header from the encoder's parameter sets, so
 * a player must be given sequenceHeader() before the bodies from encode(), which leave those sets
 * out. The scaler is made at the first picture and again when the input size changes. Opening
 * again closes the old encoder and restarts the timestamps at 0.
 */
#include "media/engine/codec/VideoEncoder.h"

#include "media/engine/codec/FfmpegEncoder.h"
#include "media/engine/codec/FlvMedia.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

VideoEncoder::VideoEncoder() = default;

VideoEncoder::~VideoEncoder()
{
    close();
}

void VideoEncoder::close()
{
    if (m_sws)
        sws_freeContext(m_sws);
    m_sws = nullptr;
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_ctx);
    m_sequenceHeader.clear();
}

bool VideoEncoder::open(const Settings &s)
{
    close();
    AVDictionary *opts = nullptr;
    av_dict_set(&opts, "preset", "superfast", 0);
    av_dict_set(&opts, "tune", "zerolatency", 0);
    av_dict_set(&opts, "profile", s.profile.toLatin1().constData(), 0);
    av_dict_set(&opts, "level", s.level.toLatin1().constData(), 0);
    m_ctx = FfmpegEncoder::open(
        "libx264",
        [&s](AVCodecContext *ctx) {
            // 4:2:0 chroma has half the width and height, so odd sizes are rounded down: 361
            // becomes 360.
            ctx->width = s.width & ~1;
            ctx->height = s.height & ~1;
            ctx->time_base = AVRational{1, s.fps};
            ctx->framerate = AVRational{s.fps, 1};
            ctx->pix_fmt = AV_PIX_FMT_YUV420P;
            ctx->bit_rate = s.bitRate;
            ctx->rc_max_rate = s.bitRate;
            // A buffer of one second at the target rate bounds bursts; the default 98304 bits per
            // second at 12 pictures leaves about 1024 bytes for each.
            ctx->rc_buffer_size = s.bitRate;
            ctx->gop_size = s.fps; // a key picture every second, so a player starts soon
            ctx->max_b_frames = 0;
            ctx->thread_count = 1;
            // Puts SPS and PPS into extradata, where the loop below looks for them.
            ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        },
        opts, &m_error);
    if (!m_ctx)
        return false;
    QByteArray sps, pps;
    const QByteArray header(reinterpret_cast<const char *>(m_ctx->extradata), m_ctx->extradata_size);
    for (const QByteArray &nal : FlvMedia::splitAnnexB(header)) {
        if (nal.isEmpty())
            continue;
        // The low five bits hold the NAL type: 0x67 gives 7 (SPS) and 0x68 gives 8 (PPS).
        const int type = nal[0] & 0x1f;
        if (type == 7)
            sps = nal;
        else if (type == 8)
            pps = nal;
    }
    m_sequenceHeader = FlvMedia::avcSequenceHeader(sps, pps);
    m_frame = av_frame_alloc();
    m_frame->format = m_ctx->pix_fmt;
    m_frame->width = m_ctx->width;
    m_frame->height = m_ctx->height;
    av_frame_get_buffer(m_frame, 0);
    m_packet = av_packet_alloc();
    m_pts = 0;
    return true;
}

QList<QByteArray> VideoEncoder::encode(const QImage &picture, bool forceKeyFrame)
{
    QList<QByteArray> out;
    if (!m_ctx || picture.isNull())
        return out;
    const QImage rgb = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    // The output size is fixed while the encoder is open, so the input size alone decides whether
    // the scaler still fits.
    if (!m_sws || m_swsWidth != rgb.width() || m_swsHeight != rgb.height()) {
        if (m_sws)
            sws_freeContext(m_sws);
        // Pictures come at the encoder's size: a plain colour conversion, no filtering needed.
        const bool same = rgb.width() == m_ctx->width && rgb.height() == m_ctx->height;
        m_sws = sws_getContext(rgb.width(), rgb.height(), AV_PIX_FMT_BGRA, m_ctx->width, m_ctx->height,
                               AV_PIX_FMT_YUV420P, same ? SWS_POINT : SWS_BILINEAR, nullptr, nullptr, nullptr);
        m_swsWidth = rgb.width();
        m_swsHeight = rgb.height();
    }
    av_frame_make_writable(m_frame);
    const uint8_t *src[1] = {rgb.constBits()};
    const int srcStride[1] = {int(rgb.bytesPerLine())};
    sws_scale(m_sws, src, srcStride, 0, rgb.height(), m_frame->data, m_frame->linesize);
    m_frame->pts = m_pts++;
    // The frame is reused, so the type is set every time; otherwise one forced key picture would
    // force those that follow.
    m_frame->pict_type = forceKeyFrame ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    if (avcodec_send_frame(m_ctx, m_frame) < 0)
        return out;
    while (avcodec_receive_packet(m_ctx, m_packet) == 0) {
        const QByteArray data(reinterpret_cast<const char *>(m_packet->data), m_packet->size);
        QList<QByteArray> nals;
        for (const QByteArray &nal : FlvMedia::splitAnnexB(data)) {
            const int type = nal.isEmpty() ? 0 : nal[0] & 0x1f;
            if (type != 7 && type != 8 && type != 9) // the header travels on its own
                nals.append(nal);
        }
        // Multiplying before dividing keeps the fraction: one tick at 12 pictures per second is 83
        // ms. Without B pictures pts equals dts and the result is 0.
        const int cts = int((m_packet->pts - m_packet->dts) * 1000 * m_ctx->time_base.num / m_ctx->time_base.den);
        if (!nals.isEmpty())
            out.append(FlvMedia::avcPicture(m_packet->flags & AV_PKT_FLAG_KEY, cts, nals));
        av_packet_unref(m_packet);
    }
    return out;
}
