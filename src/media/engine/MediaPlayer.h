/*
 * Wraps one decoder, created with the player and kept for its whole life, so decoding state
 * carries over from one body to the next.
 */
#pragma once

#include <QImage>
#include <QObject>

#include <memory>

class MediaDecoder;

/// Decodes one played stream on its worker thread.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    MediaPlayer();
    ~MediaPlayer() override;

    void takeVideo(const QByteArray &body, quint32 timestampMs);
    void takeAudio(const QByteArray &body, quint32 timestampMs);

Q_SIGNALS:
    void picture(const QImage &frame, qint64 timestampMs);
    void sound(const QByteArray &pcm, qint64 timestampMs);

private:
    std::unique_ptr<MediaDecoder> m_decoder;
};
