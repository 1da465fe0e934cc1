/*
 * Decodes a recorded file into a sequence of pictures and mono sound blocks with times in
 * milliseconds. After open(), each next() returns one frame, reading packets and feeding the
 * decoders until one of them has something to give. seek() goes to a key picture that scanTo()
 * found with a second reader, so the frames that follow may be earlier than the time asked for.
 * The scaler and the resampler are kept between frames and rebuilt when the input changes. close()
 * releases all of this, and open() calls it first and again on failure.
 */
#include "media/engine/recorded/RecordedFileDecoder.h"

#include "media/MediaLogging.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

static constexpr int kOutRate = 16000;

// Returns an open decoder that the caller must free, or null when there is no codec or it refuses
// the stream's parameters.
static AVCodecContext *openDecoder(AVStream *stream)
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    AVCodecContext *context = avcodec_alloc_context3(codec);
    if (!context)
        return nullptr;
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    // The decoder needs the packets' time base to interpret their timestamps.
    context->pkt_timebase = stream->time_base;
    context->thread_count = 1;
    if (avcodec_open2(context, codec, nullptr) < 0)
        avcodec_free_context(&context);
    return context;
}

RecordedFileDecoder::RecordedFileDecoder() : m_frame(av_frame_alloc()), m_packet(av_packet_alloc()) {}

RecordedFileDecoder::~RecordedFileDecoder()
{
    close();
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
}

void RecordedFileDecoder::close()
{
    if (m_sws)
        sws_freeContext(m_sws);
    m_sws = nullptr;
    swr_free(&m_swr);
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_audio);
    avformat_close_input(&m_format);
    avformat_close_input(&m_scan);
    m_keys.clear();
    m_scannedUntilMs = -1;
    m_scanComplete = false;
    m_mainIndex = -1;
    m_videoIndex = m_audioIndex = -1;
    m_swsWidth = m_swsHeight = 0;
    m_swsFormat = -1;
    m_swrChannels = 0;
    m_swrOrder = m_swrFormat = -1;
    m_swrMask = 0;
    m_swrRate = 0;
    m_scaled = QByteArray();
    m_durationMs = 0;
    m_videoSize = QSize();
    m_atEnd = m_draining = false;
}

bool RecordedFileDecoder::open(const QString &path, QString *error)
{
    close();
    // close() runs here too, so a failed open leaves no half-opened file behind.
    auto fail = [&](const char *why) {
        if (error)
            *error = QString::fromLatin1(why);
        close();
        return false;
    };
    const QByteArray local = path.toUtf8();
    // Only the file protocol: a name never makes FFmpeg open a network address or a device.
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int rc = avformat_open_input(&m_format, local.constData(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0)
        return fail("the file cannot be opened");
    if (avformat_find_stream_info(m_format, nullptr) < 0)
        return fail("the file's streams cannot be read");

    m_videoIndex = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    m_audioIndex = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (m_videoIndex >= 0) {
        m_video = openDecoder(m_format->streams[m_videoIndex]);
        // A stream without a working decoder counts as absent, so a file can still play its other
        // one.
        if (!m_video)
            m_videoIndex = -1;
        else
            m_videoSize = QSize(m_video->width, m_video->height);
    }
    if (m_audioIndex >= 0) {
        m_audio = openDecoder(m_format->streams[m_audioIndex]);
        if (!m_audio)
            m_audioIndex = -1;
    }
    if (m_videoIndex < 0 && m_audioIndex < 0)
        return fail("the file holds no stream that can be decoded");
    // Seeking follows the picture stream when there is one, because its decoding has to start at a
    // key picture.
    m_mainIndex = m_videoIndex >= 0 ? m_videoIndex : m_audioIndex;
    m_path = local;
    // FFmpeg counts the duration in microseconds: 2500000 becomes 2500 ms.
    if (m_format->duration != AV_NOPTS_VALUE && m_format->duration > 0)
        m_durationMs = m_format->duration / (AV_TIME_BASE / 1000);
    return true;
}

// Times count from the start of the file: pts 180000 at a base of 1/90000 is 2000 ms, and a start
// time of 500000 microseconds makes it 1500. A missing timestamp gives -1. Packets of m_scan can
// be converted too, since both readers have the same file open.
qint64 RecordedFileDecoder::toMs(qint64 pts, int streamIndex) const
{
    if (pts == AV_NOPTS_VALUE)
        return -1;
    const AVRational base = m_format->streams[streamIndex]->time_base;
    qint64 ms = av_rescale_q(pts, base, AVRational{1, 1000});
    if (m_format->start_time != AV_NOPTS_VALUE)
        ms -= m_format->start_time / (AV_TIME_BASE / 1000);
    return ms;
}

// Extends the table of key pictures until it covers ms, going on where the last call stopped;
// false means that the file cannot be opened again or no key picture is known.
bool RecordedFileDecoder::scanTo(qint64 ms)
{
    // A second reader of the same file walks its packets once, front to back, and notes where each
    // key picture starts: FFmpeg's own seeking in an FLV without an index may land at the end.
    if (!m_scan) {
        AVDictionary *options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        const int rc = avformat_open_input(&m_scan, m_path.constData(), nullptr, &options);
        av_dict_free(&options);
        if (rc < 0)
            return false;
    }
    AVPacket *packet = av_packet_alloc();
    // Reading goes on until a time past ms or the end, so a key picture exactly at ms is still
    // found.
    while (!m_scanComplete && m_scannedUntilMs <= ms) {
        if (av_read_frame(m_scan, packet) < 0) {
            m_scanComplete = true;
            break;
        }
        // Without a byte position the packet is no use to seek(), which jumps by bytes.
        if (packet->stream_index == m_mainIndex && packet->pos >= 0) {
            const qint64 at = toMs(packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts, m_mainIndex);
            if (at >= 0) {
                // With B pictures the times do not rise steadily in file order, hence the maximum.
                m_scannedUntilMs = std::max(m_scannedUntilMs, at);
                // Times in the table must rise strictly, as seek() runs a binary search on it.
                if ((packet->flags & AV_PKT_FLAG_KEY) && (m_keys.isEmpty() || at > m_keys.last().ms))
                    m_keys.append(Key{at, packet->pos});
            }
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return !m_keys.isEmpty();
}

bool RecordedFileDecoder::seek(qint64 ms)
{
    if (!m_format)
        return false;
    // Drops pictures of the old place and lets a drained decoder accept packets again.
    if (m_video)
        avcodec_flush_buffers(m_video);
    if (m_audio)
        avcodec_flush_buffers(m_audio);
    m_atEnd = m_draining = false;
    if (!scanTo(ms))
        return false;
    // The last key picture at or before the time, else the first of the file.
    auto it = std::upper_bound(m_keys.cbegin(), m_keys.cend(), ms, [](qint64 t, const Key &k) { return t < k.ms; });
    // With keys at 0, 2000 and 4000, a seek to 3000 finds 4000 and steps back to 2000.
    const Key &key = it == m_keys.cbegin() ? m_keys.first() : *(it - 1);
    return av_seek_frame(m_format, -1, key.pos, AVSEEK_FLAG_BYTE) >= 0;
}

// Gives the next frame a decoder has ready, asking for pictures before sound; a frame that cannot
// be converted is dropped.
bool RecordedFileDecoder::receive(RecordedFrame *out)
{
    if (m_video && avcodec_receive_frame(m_video, m_frame) == 0) {
        const bool ok = convertPicture(out);
        av_frame_unref(m_frame);
        if (ok)
            return true;
    }
    if (m_audio && avcodec_receive_frame(m_audio, m_frame) == 0) {
        const bool ok = convertSound(out);
        av_frame_unref(m_frame);
        if (ok)
            return true;
    }
    return false;
}

// After the end it returns false until seek() or open() resets the end flags.
bool RecordedFileDecoder::next(RecordedFrame *out)
{
    if (!m_format || m_atEnd)
        return false;
    for (;;) {
        if (receive(out))
            return true;
        if (m_draining) {
            m_atEnd = true;
            return false;
        }
        const int rc = av_read_frame(m_format, m_packet);
        if (rc < 0) {
            // The end of the file (or a damaged tail): what the decoders still hold comes out first.
            m_draining = true;
            // A null packet tells the decoder that no more input comes, so it releases the
            // pictures it was holding back.
            if (m_video)
                avcodec_send_packet(m_video, nullptr);
            if (m_audio)
                avcodec_send_packet(m_audio, nullptr);
            continue;
        }
        AVCodecContext *decoder = m_packet->stream_index == m_videoIndex   ? m_video
                                  : m_packet->stream_index == m_audioIndex ? m_audio
                                                                           : nullptr;
        if (decoder && avcodec_send_packet(decoder, m_packet) < 0)
            qCDebug(lcMediaEngine) << "a damaged packet of a recorded stream is skipped";
        av_packet_unref(m_packet);
    }
}

bool RecordedFileDecoder::convertPicture(RecordedFrame *out)
{
    const int w = m_frame->width, h = m_frame->height;
    if (w <= 0 || h <= 0)
        return false;
    if (!m_sws || w != m_swsWidth || h != m_swsHeight || m_frame->format != m_swsFormat) {
        if (m_sws)
            sws_freeContext(m_sws);
        m_sws = sws_getContext(w, h, AVPixelFormat(m_frame->format), w, h, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
                               nullptr, nullptr);
        m_swsWidth = w;
        m_swsHeight = h;
        m_swsFormat = m_frame->format;
    }
    if (!m_sws)
        return false;
    QImage picture(w, h, QImage::Format_RGB32);
    if (picture.isNull())
        return false;
    // The scaler's vector code may write past a row's end: it writes into a padded buffer, kept
    // from picture to picture, and the picture is copied out of it.
    const int stride = FFALIGN(w * 4, 64);
    const qsizetype scaledBytes = qsizetype(stride) * (h + 1) + 64;
    // The buffer grows but does not shrink while the file is open: a row of 322 pixels takes 1288
    // bytes, padded to 1344, and smaller pictures reuse the space.
    if (m_scaled.size() < scaledBytes)
        m_scaled.resize(scaledBytes);
    uint8_t *dst[4] = {reinterpret_cast<uint8_t *>(m_scaled.data()), nullptr, nullptr, nullptr};
    int dstStride[4] = {stride, 0, 0, 0};
    sws_scale(m_sws, m_frame->data, m_frame->linesize, 0, h, dst, dstStride);
    for (int y = 0; y < h; ++y)
        memcpy(picture.scanLine(y), m_scaled.constData() + qsizetype(y) * stride, size_t(w) * 4);
    out->kind = RecordedFrame::Picture;
    out->picture = std::move(picture);
    out->pcm.clear();
    // FFmpeg's best estimate from pts and dts, which helps with packets that lack a pts.
    out->ptsMs = toMs(m_frame->best_effort_timestamp, m_videoIndex);
    m_videoSize = QSize(w, h);
    return true;
}

bool RecordedFileDecoder::convertSound(RecordedFrame *out)
{
    const AVChannelLayout &layout = m_frame->ch_layout;
    if (m_frame->nb_samples <= 0 || m_frame->sample_rate <= 0 || layout.nb_channels <= 0 || !m_frame->extended_data)
        return false;
    // A damaged file can change its sound from one packet to the next; a resampler made for more
    // channels or another sample format would read planes the frame does not have.
    const quint64 mask = layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
    // The channel mask is compared too, since two layouts with the same channel count may need
    // different mixing.
    if (m_swr && (layout.nb_channels != m_swrChannels || int(layout.order) != m_swrOrder || mask != m_swrMask ||
                  m_frame->format != m_swrFormat || m_frame->sample_rate != m_swrRate))
        swr_free(&m_swr);
    if (!m_swr) {
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        if (swr_alloc_set_opts2(&m_swr, &mono, AV_SAMPLE_FMT_S16, kOutRate, &m_frame->ch_layout,
                                AVSampleFormat(m_frame->format), m_frame->sample_rate, 0, nullptr) < 0 ||
            swr_init(m_swr) < 0) {
            swr_free(&m_swr);
            return false;
        }
        m_swrChannels = layout.nb_channels;
        m_swrOrder = int(layout.order);
        m_swrMask = mask;
        m_swrFormat = m_frame->format;
        m_swrRate = m_frame->sample_rate;
    }
    // Counts the samples still inside the resampler and rounds up: 1024 samples at 44100 Hz with
    // no delay need room for 372.
    const int capacity = int(av_rescale_rnd(swr_get_delay(m_swr, m_frame->sample_rate) + m_frame->nb_samples, kOutRate,
                                            m_frame->sample_rate, AV_ROUND_UP));
    QByteArray pcm(capacity * 2, Qt::Uninitialized);
    uint8_t *dst = reinterpret_cast<uint8_t *>(pcm.data());
    const int samples =
        swr_convert(m_swr, &dst, capacity, const_cast<const uint8_t **>(m_frame->extended_data), m_frame->nb_samples);
    // Zero means that the resampler kept all the input for later; a negative value is an error.
    if (samples <= 0)
        return false;
    pcm.truncate(samples * 2);
    out->kind = RecordedFrame::Sound;
    out->pcm = std::move(pcm);
    out->picture = QImage();
    out->ptsMs = toMs(m_frame->best_effort_timestamp, m_audioIndex);
    return true;
}
