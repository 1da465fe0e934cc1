#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;

/// One decoded piece of a recorded stream: a picture or a run of sound, with its time in the file.
struct RecordedFrame
{
    enum Kind
    {
        Picture = 1,
        Sound
    } kind = Picture;
    qint64 ptsMs = 0;
    QImage picture;
    /// 16-bit mono samples at 16 kHz, the audio output's format.
    QByteArray pcm;
};

Q_DECLARE_METATYPE(RecordedFrame)

/// Demuxes and decodes one recorded stream file (FLV with H.264 and Speex, or whatever FFmpeg
/// reads) into pictures and sound. Not thread-safe: one worker thread uses it.
class RecordedFileDecoder
{
public:
    RecordedFileDecoder();
    ~RecordedFileDecoder();
    RecordedFileDecoder(const RecordedFileDecoder &) = delete;
    RecordedFileDecoder &operator=(const RecordedFileDecoder &) = delete;

    /// Opens a local file; false, with the reason, when it holds no stream that can be decoded.
    bool open(const QString &path, QString *error = nullptr);
    void close();
    bool isOpen() const { return m_format != nullptr; }
    /// The file's length in ms, 0 when it does not say.
    qint64 durationMs() const { return m_durationMs; }
    QSize videoSize() const { return m_videoSize; }
    bool hasVideo() const { return m_videoIndex >= 0; }

    /// Goes to the last key frame at or before the time; decoding goes on from there.
    bool seek(qint64 ms);
    /// The next decoded piece in file order; false at the end of the file or on a read error.
    bool next(RecordedFrame *out);
    /// True once next() has run into the end of the file.
    bool atEnd() const { return m_atEnd; }

private:
    struct Key
    {
        qint64 ms;
        qint64 pos;
    };
    bool scanTo(qint64 ms);
    bool receive(RecordedFrame *out);
    bool convertPicture(RecordedFrame *out);
    bool convertSound(RecordedFrame *out);
    qint64 toMs(qint64 pts, int streamIndex) const;

    AVFormatContext *m_format = nullptr;
    // The reader that finds the key pictures, and what it found: times and byte positions.
    AVFormatContext *m_scan = nullptr;
    QList<Key> m_keys;
    qint64 m_scannedUntilMs = -1;
    bool m_scanComplete = false;
    // The stream whose key packets are the seek points: the video, else the sound.
    int m_mainIndex = -1;
    QByteArray m_path;
    AVCodecContext *m_video = nullptr;
    AVCodecContext *m_audio = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    SwsContext *m_sws = nullptr;
    SwrContext *m_swr = nullptr;
    int m_videoIndex = -1;
    int m_audioIndex = -1;
    int m_swsWidth = 0;
    int m_swsHeight = 0;
    int m_swsFormat = -1;
    /// The sound the resampler was made for: a frame of another layout, format or rate makes it anew.
    int m_swrChannels = 0;
    int m_swrOrder = -1;
    quint64 m_swrMask = 0;
    int m_swrFormat = -1;
    int m_swrRate = 0;
    QByteArray m_scaled; ///< the scaler's padded output, kept from picture to picture until close()
    qint64 m_durationMs = 0;
    QSize m_videoSize;
    bool m_atEnd = false;
    bool m_draining = false;
};
