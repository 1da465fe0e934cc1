#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

/// Decodes the bodies of a played stream's RTMP messages: H.264 to pictures, Speex to 16 kHz mono
/// 16-bit sound.
class MediaDecoder
{
public:
    MediaDecoder();
    ~MediaDecoder();
    MediaDecoder(const MediaDecoder &) = delete;
    MediaDecoder &operator=(const MediaDecoder &) = delete;

    /// The pictures that one video body completes.
    QList<QImage> decodeVideo(const QByteArray &body);
    /// The sound that one audio body holds.
    QByteArray decodeAudio(const QByteArray &body);
    int videoErrors() const { return m_videoErrors; }

private:
    bool openVideo(const QByteArray &configuration);
    bool openAudio();

    AVCodecContext *m_video = nullptr;
    AVCodecContext *m_audio = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    SwsContext *m_sws = nullptr;
    int m_swsWidth = 0;
    int m_swsHeight = 0;
    int m_swsFormat = -1;
    QByteArray m_configuration;
    QByteArray m_scaled;
    int m_videoErrors = 0;
};
