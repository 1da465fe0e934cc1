/*
 * Turns coded bodies into pictures and PCM, emitted under the timestamp of the body they came
 * from; one video body may give several pictures or none.
 */
#include "media/engine/MediaPlayer.h"

#include "media/engine/codec/MediaDecoder.h"

MediaPlayer::MediaPlayer() : m_decoder(std::make_unique<MediaDecoder>()) {}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::takeVideo(const QByteArray &body, quint32 timestampMs)
{
    for (const QImage &frame : m_decoder->decodeVideo(body))
        Q_EMIT picture(frame, timestampMs);
}

void MediaPlayer::takeAudio(const QByteArray &body, quint32 timestampMs)
{
    const QByteArray pcm = m_decoder->decodeAudio(body);
    // Empty PCM is not announced.
    if (!pcm.isEmpty())
        Q_EMIT sound(pcm, timestampMs);
}
