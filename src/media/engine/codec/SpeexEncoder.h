#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

/// Speex encoding of 16 kHz mono 16-bit sound through libavcodec, one Speex frame (20 ms) per
/// packet unless asked otherwise, as RTMP audio bodies.
class SpeexEncoder
{
public:
    static constexpr int SAMPLE_RATE = 16000;

    SpeexEncoder();
    ~SpeexEncoder();
    SpeexEncoder(const SpeexEncoder &) = delete;
    SpeexEncoder &operator=(const SpeexEncoder &) = delete;

    bool open(int framesPerPacket = 1);
    bool isOpen() const { return m_ctx != nullptr; }
    QString errorString() const { return m_error; }
    /// Samples per packet.
    int frameSize() const;
    /// Takes samples (16-bit, native order); returns the audio bodies of every packet completed.
    QList<QByteArray> encode(const QByteArray &pcm);

private:
    void close();

    AVCodecContext *m_ctx = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    QByteArray m_pending;
    qint64 m_pts = 0;
    QString m_error;
};
