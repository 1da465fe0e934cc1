#pragma once

#include "media/engine/codec/VideoEncoder.h"

#include <QImage>
#include <QObject>

#include <memory>

class EchoCanceller;
class SpeexEncoder;

/// Encodes one publication on its worker thread: captured pictures to H.264 and captured sound
/// (through the echo canceller when the microphone asks for one) to Speex. The coded bodies leave
/// by signals, stamped with the time since the publication started.
class MediaPublisher : public QObject
{
    Q_OBJECT
public:
    struct Settings
    {
        bool video = false;
        VideoEncoder::Settings picture;
        bool audio = false;
        int framesPerPacket = 1;
        int echoPathMs = 0;
    };

    MediaPublisher(const Settings &settings, qint64 startMs);
    ~MediaPublisher() override;

    /// Slots for the capture devices (queued onto the worker thread).
    void takePicture(const QImage &picture, qint64 captureMs);
    void takeSound(const QByteArray &pcm, qint64 captureMs);
    /// Sound that went to the speakers, the echo canceller's reference.
    void takePlayback(const QByteArray &pcm);

Q_SIGNALS:
    void videoBody(const QByteArray &body, quint32 timestampMs, qint64 captureMs);
    void audioBody(const QByteArray &body, quint32 timestampMs);
    void failed(const QString &reason);

private:
    void openEncoders();

    Settings m_settings;
    qint64 m_startMs;
    std::unique_ptr<VideoEncoder> m_video;
    std::unique_ptr<SpeexEncoder> m_audio;
    std::unique_ptr<EchoCanceller> m_echo;
    bool m_headerSent = false;
    bool m_opened = false;
    qint64 m_audioStartMs = -1;
    qint64 m_audioSamples = 0;
};
