#pragma once

#include "media/engine/recorded/RecordedFileDecoder.h"

#include <QList>
#include <QObject>
#include <QSize>

#include <atomic>

/// The worker-thread side of a recorded stream player: opens the file, seeks and decodes ahead
/// on request, and hands the pieces back by queued signals. Every request carries the player's
/// generation; work of an older generation is dropped as soon as a newer request exists.
class RecordedStreamWorker : public QObject
{
    Q_OBJECT
public:
    explicit RecordedStreamWorker(std::atomic<int> *latestGeneration);

    /// Opens the file and reports opened().
    void open(int generation, const QString &path);
    /// Positions at the time and decodes up to untilMs; the first picture handed over is the one
    /// showing at the time.
    void seek(int generation, qint64 ms, qint64 untilMs);
    /// Decodes on until a piece later than untilMs or the end.
    void fill(int generation, qint64 untilMs);
    void close();

Q_SIGNALS:
    void opened(int generation, bool ok, qint64 durationMs, QSize videoSize);
    void decoded(int generation, QList<RecordedFrame> frames, bool atEnd);

private:
    bool stale(int generation) const { return m_latest->load() != generation; }
    void decodeUntil(int generation, qint64 untilMs, qint64 dropBeforeMs);

    RecordedFileDecoder m_decoder;
    std::atomic<int> *m_latest;
};
