#pragma once

#include "media/engine/recorded/RecordedFileDecoder.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QThread>

#include <atomic>
#include <functional>

class RecordedStreamWorker;
class Timer;

/// Plays one recorded stream file: decoding on a worker thread, pictures and sound handed out on
/// this thread when their time comes. Its time runs on the installed scheduler's clock from the
/// last seek, play or pause, so it keeps step with the playback clock and tests can drive it.
/// It plays a file once: at its end it stops.
class RecordedStreamPlayer : public QObject
{
    Q_OBJECT
public:
    /// What the player reports: no source, opening it, opened and standing at its start, playing,
    /// paused, stopped (by request or at the end of the file).
    enum class State
    {
        Empty = 1,
        Loading,
        Ready,
        Playing,
        Paused,
        Stopped
    };
    Q_ENUM(State)

    /// How far ahead of the time pictures are decoded.
    static constexpr qint64 LOOKAHEAD_MS = 500;

    explicit RecordedStreamPlayer(QObject *parent = nullptr);
    ~RecordedStreamPlayer() override;

    /// A local file to play; empty drops the source. The file is opened on the worker thread.
    void setSource(const QString &localPath);
    QString source() const { return m_source; }
    bool hasSource() const { return !m_source.isEmpty(); }
    State state() const { return m_state; }
    /// The file could not be opened; nothing plays until another source is set.
    bool failed() const { return m_failed; }

    void play();
    void pause();
    void stop();
    /// Goes to the time in the file (ms from its start); a playing player goes on playing there.
    void seek(qint64 ms);

    /// The time in the file, ms.
    qint64 currentTimeMs() const;
    /// The file's length in ms; 0 while unknown.
    qint64 durationMs() const { return m_durationMs; }
    /// The video's own size; empty while unknown or for sound only.
    QSize videoSize() const { return m_videoSize; }

    /// The picture showing and its time in the file.
    QImage picture() const { return m_picture; }
    qint64 pictureTimeMs() const { return m_pictureMs; }
    int picturesShown() const { return m_picturesShown; }
    /// The last stretch of sound sent to the audio output and its time in the file, for checks.
    qint64 lastSoundTimeMs() const { return m_lastSoundMs; }
    /// Calls done on this thread once the worker has handled every request made so far and what
    /// it handed back has been taken in: what those requests bring has come by then.
    void afterQueuedWork(std::function<void()> done);

Q_SIGNALS:
    void stateChanged();
    void pictureChanged();
    void durationChanged();
    void videoSizeChanged();

private:
    void setState(State state);
    void startWorker();
    void onOpened(int generation, bool ok, qint64 durationMs, QSize videoSize);
    void onDecoded(int generation, const QList<RecordedFrame> &frames, bool atEnd);
    void requestSeek();
    void present();
    void requestMore(qint64 now);
    void endOfMedia(qint64 at);

    QThread m_thread;
    RecordedStreamWorker *m_worker = nullptr;
    std::atomic<int> m_generation{0};
    Timer *m_presentTimer;

    QString m_source;
    State m_state = State::Empty;
    bool m_failed = false;
    bool m_opened = false;
    bool m_wantPlay = false;
    bool m_stopAfterOpen = false;
    bool m_ended = false;
    qint64 m_durationMs = 0;
    QSize m_videoSize;

    // The time runs from (m_anchorMs at m_anchorWallMs) while playing.
    qint64 m_anchorMs = 0;
    qint64 m_anchorWallMs = 0;

    QList<RecordedFrame> m_queue;
    bool m_fillPending = false;
    bool m_workerAtEnd = false;
    qint64 m_queuedUntilMs = -1;

    bool m_pictureSinceSeek = false;
    QImage m_picture;
    qint64 m_pictureMs = -1;
    int m_picturesShown = 0;
    qint64 m_lastSoundMs = -1;
};
