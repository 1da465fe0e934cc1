/*
 * Encodes captured media and emits the coded bodies with timestamps relative to the start time
 * given at construction. The first picture or sound to arrive opens the encoders, on the thread
 * that delivers it. Video is stamped by capture time, sound by a running sample count, and played
 * sound only feeds the echo canceller.
 */
#include "media/engine/MediaPublisher.h"

#include "media/MediaLogging.h"
#include "media/engine/codec/EchoCanceller.h"
#include "media/engine/codec/SpeexEncoder.h"

MediaPublisher::MediaPublisher(const Settings &settings, qint64 startMs) : m_settings(settings), m_startMs(startMs) {}

MediaPublisher::~MediaPublisher() = default;

void MediaPublisher::openEncoders()
{
    // Set before trying, so a failed encoder is reported once and not reopened for each picture;
    // its pointer stays null and its input is ignored.
    m_opened = true;
    if (m_settings.video) {
        m_video = std::make_unique<VideoEncoder>();
        if (!m_video->open(m_settings.picture)) {
            qCWarning(lcMediaEngine) << "the H.264 encoder did not open:" << m_video->errorString();
            Q_EMIT failed(m_video->errorString());
            m_video.reset();
        }
    }
    if (m_settings.audio) {
        m_audio = std::make_unique<SpeexEncoder>();
        if (!m_audio->open(m_settings.framesPerPacket)) {
            qCWarning(lcMediaEngine) << "the Speex encoder did not open:" << m_audio->errorString();
            Q_EMIT failed(m_audio->errorString());
            m_audio.reset();
        }
        if (m_settings.echoPathMs > 0)
            m_echo = std::make_unique<EchoCanceller>(m_settings.echoPathMs);
    }
}

void MediaPublisher::takePicture(const QImage &picture, qint64 captureMs)
{
    if (!m_opened)
        openEncoders();
    if (!m_video)
        return;
    // A picture captured before the start gets 0 instead of wrapping round: start 5000 and capture
    // 4990 give 0, capture 5040 gives 40.
    const quint32 ts = quint32(qMax<qint64>(0, captureMs - m_startMs));
    // The decoder needs the sequence header before the first coded picture.
    if (!m_headerSent) {
        Q_EMIT videoBody(m_video->sequenceHeader(), ts, captureMs);
        m_headerSent = true;
    }
    for (const QByteArray &body : m_video->encode(picture))
        Q_EMIT videoBody(body, ts, captureMs);
}

void MediaPublisher::takeSound(const QByteArray &pcm, qint64 captureMs)
{
    if (!m_opened)
        openEncoders();
    if (!m_audio)
        return;
    // Only the first sound's capture time counts; -1 marks that none has come yet.
    if (m_audioStartMs < 0)
        m_audioStartMs = qMax<qint64>(0, captureMs - m_startMs);
    const QByteArray clean = m_echo ? m_echo->capture(pcm) : pcm;
    const int perPacket = m_audio->frameSize();
    // Sixteen samples make a millisecond at 16 kHz: with 320 samples a packet, the stamps rise by
    // 20.
    for (const QByteArray &body : m_audio->encode(clean)) {
        // Sound is stamped by its sample count, so packets stay evenly spaced.
        Q_EMIT audioBody(body, quint32(m_audioStartMs + m_audioSamples / 16));
        m_audioSamples += perPacket;
    }
}

void MediaPublisher::takePlayback(const QByteArray &pcm)
{
    if (m_echo)
        m_echo->playback(pcm);
}
