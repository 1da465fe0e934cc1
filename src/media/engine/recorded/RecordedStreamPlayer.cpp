/*
 * Turns a recorded file into timed pictures and sound: requests go to a decoder on a worker thread
 * as queued calls, and decoded pieces come back by queued signals into a queue that present()
 * empties as they fall due. The time is computed from an anchor pair, file time and wall time, not
 * counted up. A generation number, raised for a new source and for a seek, tells which answers
 * still count, and the worker reads the same number to give up outdated decoding. Once a source is
 * set, control runs through onOpened(), requestSeek(), onDecoded() and present(), which then asks
 * for more.
 */
#include "media/engine/recorded/RecordedStreamPlayer.h"

#include "core/util/Scheduler.h"
#include "core/util/Timer.h"
#include "media/MediaLogging.h"
#include "media/engine/IAudioSink.h"
#include "media/engine/MediaEngine.h"
#include "media/engine/WorkerQueue.h"
#include "media/engine/recorded/RecordedStreamWorker.h"

// While playing, the next turn comes when the next piece is due, or after this at most.
static constexpr qint64 kMaxPresentWaitMs = 40;
// Decoded pieces held at most; with the look-ahead this bounds the memory of a large picture.
static constexpr int kMaxQueued = 48;
// How far after the time the first picture after a seek may lie and still stand for it.
static constexpr qint64 kFirstPictureLeadMs = 200;
// Sound later than this behind the time is not played any more.
static constexpr qint64 kStaleSoundMs = 250;

static qint64 nowMs()
{
    return Scheduler::instance().nowMs();
}

RecordedStreamPlayer::RecordedStreamPlayer(QObject *parent)
    : QObject(parent), m_presentTimer(new Timer(int(kMaxPresentWaitMs), true, this))
{
    // Queued signals store their arguments by meta type, so the list type is registered before
    // decoded() can be sent.
    qRegisterMetaType<QList<RecordedFrame>>();
    connect(m_presentTimer, &Timer::timeout, this, &RecordedStreamPlayer::present);
}

RecordedStreamPlayer::~RecordedStreamPlayer()
{
    // Makes a decode loop that is still running see itself as outdated and return, so that wait()
    // below does not last until its look-ahead is filled.
    ++m_generation;
    if (m_worker) {
        m_thread.quit();
        m_thread.wait();
        // The thread has ended: nothing runs in the worker any more.
        delete m_worker;
    }
}

void RecordedStreamPlayer::startWorker()
{
    if (m_worker)
        return;
    // Made without a parent, because an object with a parent cannot be moved to another thread;
    // the destructor deletes it instead.
    m_worker = new RecordedStreamWorker(&m_generation);
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &RecordedStreamWorker::opened, this, &RecordedStreamPlayer::onOpened, Qt::QueuedConnection);
    connect(m_worker, &RecordedStreamWorker::decoded, this, &RecordedStreamPlayer::onDecoded, Qt::QueuedConnection);
    m_thread.setObjectName(QStringLiteral("recorded stream"));
    m_thread.start();
}

void RecordedStreamPlayer::afterQueuedWork(std::function<void()> done)
{
    afterWorkerQueue(m_worker, this, std::move(done));
}

void RecordedStreamPlayer::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void RecordedStreamPlayer::setSource(const QString &localPath)
{
    // The same path again changes nothing, unless its last opening failed: then it is tried anew.
    if (localPath == m_source && !m_failed)
        return;
    const int generation = ++m_generation;
    m_source = localPath;
    m_presentTimer->stop();
    m_queue.clear();
    m_fillPending = m_workerAtEnd = false;
    m_queuedUntilMs = -1;
    m_opened = m_failed = m_ended = m_wantPlay = m_stopAfterOpen = false;
    m_anchorMs = 0;
    m_anchorWallMs = nowMs();
    if (!m_picture.isNull()) {
        m_picture = QImage();
        m_pictureMs = -1;
        Q_EMIT pictureChanged();
    }
    if (m_durationMs != 0) {
        m_durationMs = 0;
        Q_EMIT durationChanged();
    }
    if (localPath.isEmpty()) {
        if (m_worker)
            QMetaObject::invokeMethod(
                m_worker, [w = m_worker] { w->close(); }, Qt::QueuedConnection);
        setState(State::Empty);
        return;
    }
    startWorker();
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, generation, localPath] { w->open(generation, localPath); }, Qt::QueuedConnection);
    setState(State::Loading);
}

void RecordedStreamPlayer::onOpened(int generation, bool ok, qint64 durationMs, QSize videoSize)
{
    // A seek() during loading leaves the generation alone, so the answer to the opening still
    // matches afterwards.
    if (generation != m_generation || m_state != State::Loading)
        return;
    if (!ok) {
        m_failed = true;
        m_wantPlay = false;
        setState(State::Stopped);
        return;
    }
    m_opened = true;
    // While the file opened the time ran on for a play that was asked for.
    if (m_wantPlay)
        m_anchorMs = currentTimeMs();
    // Must follow the line above, which still counts from the old wall time. With play asked at
    // wall time 1000 and anchor 0, opening at 1300 gives anchor 300 from 1300 on, so the 300 ms
    // count once.
    m_anchorWallMs = nowMs();
    if (durationMs != m_durationMs) {
        m_durationMs = durationMs;
        Q_EMIT durationChanged();
    }
    if (videoSize != m_videoSize) {
        m_videoSize = videoSize;
        Q_EMIT videoSizeChanged();
    }
    setState(m_stopAfterOpen ? State::Stopped : State::Ready);
    m_stopAfterOpen = false;
    // Done even when nothing is to play, so the picture at the anchor also shows while ready or
    // stopped.
    requestSeek();
    if (m_wantPlay) {
        m_wantPlay = false;
        play();
    }
}

// Decodes from m_anchorMs, so callers set the anchor first. The raised generation discards batches
// still on their way from the old position.
void RecordedStreamPlayer::requestSeek()
{
    const int generation = ++m_generation;
    m_queue.clear();
    m_workerAtEnd = false;
    m_fillPending = true;
    m_queuedUntilMs = -1;
    m_pictureSinceSeek = false;
    const qint64 at = m_anchorMs;
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, generation, at] { w->seek(generation, at, at + LOOKAHEAD_MS); }, Qt::QueuedConnection);
}

void RecordedStreamPlayer::onDecoded(int generation, const QList<RecordedFrame> &frames, bool atEnd)
{
    if (generation != m_generation)
        return;
    // One request can bring several batches and the first already clears this flag; a further
    // fill() then waits behind the running decoding and goes on where that stops.
    m_fillPending = false;
    m_workerAtEnd = atEnd;
    for (const RecordedFrame &frame : frames) {
        m_queue.append(frame);
        // Pieces come in file order, where sound and pictures interleave, so the newest one need
        // not have the latest time.
        m_queuedUntilMs = std::max(m_queuedUntilMs, frame.ptsMs);
    }
    present();
}

void RecordedStreamPlayer::play()
{
    // After the end of the file only a seek() or a new source clears m_ended and lets it play
    // again.
    if (!hasSource() || m_failed || m_ended)
        return;
    if (m_state == State::Loading) {
        m_stopAfterOpen = false;
        // A repeated play() must not set the wall time again, or the time run since the first one
        // would be lost.
        if (!m_wantPlay) {
            m_anchorWallMs = nowMs();
            m_wantPlay = true;
        }
        return;
    }
    if (m_state == State::Playing)
        return;
    m_anchorWallMs = nowMs();
    setState(State::Playing);
    m_presentTimer->start();
    present();
}

void RecordedStreamPlayer::pause()
{
    if (m_state == State::Loading) {
        // Taken before m_wantPlay is cleared, since currentTimeMs() runs on only while that is
        // set.
        m_anchorMs = currentTimeMs();
        m_wantPlay = false;
        return;
    }
    if (m_state != State::Playing && m_state != State::Ready)
        return;
    // Freezes the time while the state still counts as running: anchor 2000 set at wall time 5000
    // and paused at 5750 becomes 2750.
    m_anchorMs = currentTimeMs();
    m_presentTimer->stop();
    setState(State::Paused);
}

void RecordedStreamPlayer::stop()
{
    if (m_state == State::Loading) {
        m_anchorMs = currentTimeMs();
        m_wantPlay = false;
        // onOpened() reads this to end in Stopped instead of Ready.
        m_stopAfterOpen = true;
        return;
    }
    if (m_state == State::Empty || m_state == State::Stopped)
        return;
    m_anchorMs = currentTimeMs();
    m_presentTimer->stop();
    setState(State::Stopped);
}

void RecordedStreamPlayer::seek(qint64 ms)
{
    if (!hasSource() || m_failed)
        return;
    m_ended = false;
    m_anchorMs = std::max<qint64>(0, ms);
    m_anchorWallMs = nowMs();
    // With the file not yet open only the anchor moves; onOpened() then seeks to it.
    if (!m_opened) {
        m_stopAfterOpen = false;
        return;
    }
    requestSeek();
    if (m_state == State::Stopped)
        setState(State::Paused);
}

qint64 RecordedStreamPlayer::currentTimeMs() const
{
    const bool running = m_state == State::Playing || (m_state == State::Loading && m_wantPlay);
    if (!running)
        return m_anchorMs;
    const qint64 t = m_anchorMs + (nowMs() - m_anchorWallMs);
    // An unknown length is 0 and sets no limit.
    return m_durationMs > 0 ? std::min(t, m_durationMs) : t;
}

void RecordedStreamPlayer::present()
{
    if (!m_opened)
        return;
    const qint64 t = currentTimeMs();
    const bool playing = m_state == State::Playing;
    const RecordedFrame *shown = nullptr;
    int taken = 0;
    for (const RecordedFrame &frame : std::as_const(m_queue)) {
        if (frame.ptsMs > t)
            break;
        ++taken;
        // Of several due pictures only the last is shown. Sound goes out only while playing and if
        // recent enough: at time 1000 a piece from 800 is written, one from 700 is dropped.
        if (frame.kind == RecordedFrame::Picture) {
            shown = &frame;
        } else if (playing && frame.ptsMs >= t - kStaleSoundMs) {
            if (IAudioSink *sink = MediaEngine::audioSink())
                sink->write(frame.pcm);
            m_lastSoundMs = frame.ptsMs;
        }
    }
    // Right after a seek to a time before the first picture (the start of a file whose video
    // begins after its sound): the first picture stands for the time.
    if (!shown && !m_pictureSinceSeek) {
        // Only the first queued picture is considered: at time 0 one at 120 ms is shown early, one
        // at 300 ms is not.
        for (int i = taken; i < m_queue.size(); ++i) {
            if (m_queue.at(i).kind != RecordedFrame::Picture)
                continue;
            // It stays queued and shows again at its own time; the sound before it is kept.
            if (m_queue.at(i).ptsMs - t <= kFirstPictureLeadMs)
                shown = &m_queue.at(i);
            break;
        }
    }
    if (shown) {
        m_pictureSinceSeek = true;
        m_picture = shown->picture;
        m_pictureMs = shown->ptsMs;
        ++m_picturesShown;
        if (m_picture.size() != m_videoSize) {
            m_videoSize = m_picture.size();
            Q_EMIT videoSizeChanged();
        }
    }
    // The pointer shown leads into this queue, so its picture is copied out before; from here on
    // it is only tested for null.
    m_queue.erase(m_queue.begin(), m_queue.begin() + taken);
    if (shown)
        Q_EMIT pictureChanged();

    if (playing) {
        // Either sign ends playback: the time reaches a known length, or the worker is done and
        // the queue is empty, which also covers a file of unknown length.
        const bool pastEnd = m_durationMs > 0 && t >= m_durationMs;
        const bool drained = m_workerAtEnd && m_queue.isEmpty() && !m_fillPending;
        if (pastEnd || drained) {
            endOfMedia(t);
            return;
        }
        // The loop above took what was due, so the first piece left lies ahead. At time 1000 a
        // piece at 1015 gives a wait of 15 ms, one at 1200 the maximum of 40.
        const qint64 wait = m_queue.isEmpty() ? kMaxPresentWaitMs : m_queue.first().ptsMs - t;
        m_presentTimer->start(int(std::clamp<qint64>(wait, 1, kMaxPresentWaitMs)));
    }
    requestMore(t);
}

void RecordedStreamPlayer::requestMore(qint64 now)
{
    // One request at a time, and none while enough is queued: at 1000 with pieces up to 1400,
    // decoding goes on to 1500.
    if (m_fillPending || m_workerAtEnd || m_queue.size() >= kMaxQueued || m_queuedUntilMs >= now + LOOKAHEAD_MS)
        return;
    m_fillPending = true;
    // Not raised here, because a fill continues the current position and earlier batches remain
    // valid.
    const int generation = m_generation;
    const qint64 until = now + LOOKAHEAD_MS;
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, generation, until] { w->fill(generation, until); }, Qt::QueuedConnection);
}

void RecordedStreamPlayer::endOfMedia(qint64 at)
{
    // Played once: the last picture stays, nothing starts it again but a seek.
    m_anchorMs = at;
    m_ended = true;
    m_presentTimer->stop();
    setState(State::Stopped);
}
