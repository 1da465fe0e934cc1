#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

/// H.264 encoding of pictures with libx264 through libavcodec: one coded picture out per picture
/// in (no delay, no B pictures), as RTMP video bodies.
class VideoEncoder
{
public:
    struct Settings
    {
        int width = 360;
        int height = 240;
        int fps = 12;
        int bitRate = 12288 * 8; ///< bits per second
        QString profile = QStringLiteral("baseline");
        QString level = QStringLiteral("3.2");
    };

    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder &) = delete;
    VideoEncoder &operator=(const VideoEncoder &) = delete;

    bool open(const Settings &settings);
    bool isOpen() const { return m_ctx != nullptr; }
    QString errorString() const { return m_error; }
    /// The sequence header body, from the encoder's global header.
    QByteArray sequenceHeader() const { return m_sequenceHeader; }
    /// Encodes one picture (scaled to the encoder's size); returns the video bodies it produced.
    QList<QByteArray> encode(const QImage &picture, bool forceKeyFrame = false);

private:
    void close();

    AVCodecContext *m_ctx = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    SwsContext *m_sws = nullptr;
    int m_swsWidth = 0;
    int m_swsHeight = 0;
    qint64 m_pts = 0;
    QByteArray m_sequenceHeader;
    QString m_error;
};
