// The recorded camera against the playback clock while a replay plays, in real time: a recorded
// stream that ffmpeg writes (25 frames/s, each picture showing its frame number) plays in the
// recorded video holder of a participant whose stream the replay started at 5 s. On every tick of
// the clock the frame painted is read back from its pixels and its time in the recording compared
// with the clock's position. Halfway through, a seek backwards and one forwards, as a slider drag
// makes them, and the time until the picture is back within 100 ms.
// Usage: bench_recorded_sync [--seconds N]; prints one line per figure. A program, not a test.
#include "media/CounterRecording.h"

#include "core/assets/MobileAssetsFactory.h"
#include "core/model/GlobalModel.h"
#include "core/util/Scheduler.h"
#include "core/vo/ClassMode.h"
#include "core/vo/ClassSession.h"
#include "media/assets/MediaMobileAssets.h"
#include "media/engine/MediaClock.h"
#include "media/model/MediaModel.h"
#include "media/model/UserMediaModel.h"
#include "media/view/PlaybackVideoHolder.h"
#include "playback/events/PlaybackEvent.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/model/PlaybackMode.h"
#include "playback/model/PlaybackModel.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr double kStreamStartMs = 5000;
const QString kStream = QStringLiteral("video_alice_1");

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double percentile(QList<double> v, double p)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(std::min<qsizetype>(v.size() - 1, qsizetype(p * double(v.size() - 1) + 0.5)));
}

/// How far the painted picture is from the clock on each tick, in ms (positive: behind the clock).
struct Sampler
{
    PlaybackVideoHolder *holder = nullptr;
    QList<double> offsets;
    int unreadable = 0;

    void take()
    {
        const double position = PlaybackModel::getInstance()->elapsedTime() - kStreamStartMs;
        const int frame = CounterRecording::frameNumber(holder->display()->picture());
        if (frame < 0) {
            ++unreadable;
            return;
        }
        const double shown = double(CounterRecording::timeOf(frame));
        // The picture stands for its whole frame interval: within it counts as no distance.
        const double interval = 1000.0 / CounterRecording::FPS;
        double off = position - shown;
        off = off >= 0 && off < interval ? 0 : (off < 0 ? off : off - interval + 1);
        offsets << off;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("how long to replay"),
                                     QStringLiteral("N"), QStringLiteral("20"));
    parser.addOption(secondsOption);
    parser.process(app);
    const int seconds = std::max(1, parser.value(secondsOption).toInt());

    QTemporaryDir package;
    QDir(package.path()).mkpath(QStringLiteral("media"));
    QString error;
    const QString file = package.path() + QStringLiteral("/media/") + kStream + QStringLiteral(".flv");
    if (!CounterRecording::write(file, seconds + 10, &error, 25)) {
        std::fprintf(stderr, "cannot write the recorded stream: %s\n", qPrintable(error));
        return 1;
    }

    GlobalModel::setInitParams({{QStringLiteral("mode"), ClassMode::PLAYBACK}});
    MediaMobileAssets::install();
    MobileAssetsFactory assets;
    GlobalModel::setAssetsFactory(&assets);
    ClassSession session;
    session.setCourseCode(QStringLiteral("C1"));
    GlobalModel::getInstance()->setSession(&session);
    OfflinePlaybackFactory::setBaseFile(package.path());
    PlaybackModel *clock = PlaybackModel::getInstance();
    clock->setMode(PlaybackMode::OFFLINE);
    clock->setTotalTime((seconds + 20) * 1000.0);

    auto holder = std::make_unique<PlaybackVideoHolder>();
    UserMediaModel *alice = MediaModel::getInstance()->getUserMediaModel(QStringLiteral("alice"));
    holder->setModel(alice);
    Sampler sampler{holder.get(), {}, 0};
    bool sampling = false;
    clock->addEventListener(PlaybackEvent::SEEK, [&](Event &) {
        if (sampling)
            sampler.take();
    });

    // The replay reaches the stream's key at 5 s, as the media area's loader applies it.
    clock->setElapsedTime(kStreamStartMs);
    clock->play();
    clock->registerStreamTS(QStringLiteral("alice"), kStream, kStreamStartMs);
    alice->setStreamName(kStream);
    wait(1000); // the file opens and the first pictures come
    sampling = true;

    const qint64 began = MediaClock::nowMs();
    wait(seconds * 500);
    // A drag backwards, then one forwards, as the bar makes them.
    QList<double> recoveries;
    for (double target : {kStreamStartMs + 1000, kStreamStartMs + seconds * 1000.0}) {
        sampling = false;
        clock->wait(PlaybackModel::SLIDER_HOLD);
        const bool backwards = target < clock->elapsedTime();
        clock->setElapsedTime(target);
        // The media area's replay applies the stream key again after a step backwards.
        if (backwards) {
            clock->registerStreamTS(QStringLiteral("alice"), kStream, kStreamStartMs);
            alice->setStreamName(kStream);
        }
        clock->raise(PlaybackEvent::SEEK);
        const qint64 released = MediaClock::nowMs();
        clock->notify(PlaybackModel::SLIDER_HOLD);
        Sampler probe{holder.get(), {}, 0};
        while (MediaClock::nowMs() - released < 3000) {
            wait(10);
            probe.offsets.clear();
            probe.take();
            if (!probe.offsets.isEmpty() && std::abs(probe.offsets.first()) <= 100)
                break;
        }
        recoveries << double(MediaClock::nowMs() - released);
        sampling = true;
        wait(seconds * 250);
    }
    const double playedMs = double(MediaClock::nowMs() - began);

    QList<double> absolute;
    for (double o : std::as_const(sampler.offsets))
        absolute << std::abs(o);
    const double within =
        absolute.isEmpty()
            ? 0
            : 100.0 * double(std::count_if(absolute.cbegin(), absolute.cend(), [](double a) { return a <= 100; })) /
                  double(absolute.size());
    std::printf("recorded camera vs clock: %lld ticks over %.1f s, |offset| median %.0f ms, p95 %.0f ms, max %.0f ms, "
                "%.1f%% within 100 ms, %d ticks without a readable picture\n",
                static_cast<long long>(sampler.offsets.size()), playedMs / 1000, percentile(absolute, 0.5),
                percentile(absolute, 0.95),
                absolute.isEmpty() ? 0 : *std::max_element(absolute.cbegin(), absolute.cend()), within,
                sampler.unreadable);
    std::printf("back within 100 ms after a seek backwards: %.0f ms, after a seek forwards: %.0f ms\n",
                recoveries.value(0), recoveries.value(1));
    holder.reset();
    return 0;
}
