#include "media/engine/recorded/RecordedStreamWorker.h"

#include "media/MediaLogging.h"

#include <optional>

// Pieces handed over in one batch at most, so the first pictures after a seek come soon.
static constexpr int kBatch = 4;

RecordedStreamWorker::RecordedStreamWorker(std::atomic<int> *latestGeneration) : m_latest(latestGeneration) {}

void RecordedStreamWorker::open(int generation, const QString &path)
{
    if (stale(generation))
        return;
    QString error;
    const bool ok = m_decoder.open(path, &error);
    if (!ok)
        qCWarning(lcMediaEngine) << "a recorded stream cannot be played:" << error;
    Q_EMIT opened(generation, ok, m_decoder.durationMs(), m_decoder.videoSize());
}

void RecordedStreamWorker::seek(int generation, qint64 ms, qint64 untilMs)
{
    if (stale(generation) || !m_decoder.isOpen())
        return;
    m_decoder.seek(ms);
    decodeUntil(generation, untilMs, ms);
}

void RecordedStreamWorker::fill(int generation, qint64 untilMs)
{
    if (stale(generation) || !m_decoder.isOpen())
        return;
    decodeUntil(generation, untilMs, -1);
}

void RecordedStreamWorker::close()
{
    m_decoder.close();
}

void RecordedStreamWorker::decodeUntil(int generation, qint64 untilMs, qint64 dropBeforeMs)
{
    QList<RecordedFrame> batch;
    // After a seek: the pictures before the time are decoded but not handed over, except the
    // last of them, which is the one showing at the time.
    std::optional<RecordedFrame> showing;
    bool reachedTime = dropBeforeMs < 0;
    RecordedFrame frame;
    for (;;) {
        if (stale(generation))
            return;
        if (!m_decoder.next(&frame))
            break;
        if (!reachedTime) {
            if (frame.ptsMs <= dropBeforeMs) {
                if (frame.kind == RecordedFrame::Picture)
                    showing = frame;
                continue;
            }
            reachedTime = true;
            if (showing)
                batch.append(*showing);
            showing.reset();
        }
        const qint64 pts = frame.ptsMs;
        batch.append(frame);
        if (pts > untilMs)
            break;
        if (batch.size() >= kBatch) {
            Q_EMIT decoded(generation, batch, false);
            batch.clear();
        }
    }
    if (showing)
        batch.append(*showing);
    Q_EMIT decoded(generation, batch, m_decoder.atEnd());
}
