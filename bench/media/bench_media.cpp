// The media path's costs, against the local class server on loopback:
//  publish  - CPU of publishing the synthetic 640x480 24 frames/s camera with Speex, beside ffmpeg
//             encoding the same pictures to the same settings in the same run;
//  receive  - CPU of playing and decoding five 480x360 streams at once;
//  latency  - time from a captured picture to its decoded picture on the receiving side.
// Usage: bench_media [--seconds N] [publish|receive|latency ...]; prints one line per figure.
#include "media/engine/ILiveStream.h"
#include "media/engine/MediaClock.h"
#include "media/engine/RtmpLiveStream.h"
#include "media/engine/synthetic/SyntheticCamera.h"
#include "media/engine/synthetic/SyntheticCaptureBackend.h"
#include "media/engine/synthetic/SyntheticMicrophone.h"
#include "media/model/CameraDelegate.h"
#include "protocol/rtmp/RtmpClient.h"
#include "support/LocalClassServer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using ozo::rtmp::RtmpClient;

namespace {

// Adds user and system time for the whole process, all threads together, so a share worked out
// from it can pass 100 % of one core. The counters only grow from process start, so a cost is the
// difference of two readings. With RUSAGE_CHILDREN the sum holds just the children that have ended
// and been waited for.
double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs a nested event loop instead of sleeping, so timers, sockets and queued signals of this
// thread go on working. Handlers connected by the callers can therefore run, and change captured
// variables, before this returns.
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Polls the condition about every 10 ms while events keep flowing. It can overrun the limit by one
// such step.
bool waitFor(const std::function<bool()> &done, int ms)
{
    const qint64 end = MediaClock::nowMs() + ms;
    while (!done() && MediaClock::nowMs() < end)
        wait(10);
    // Asked once more, so a condition that came true during the last 10 ms step still counts as
    // success.
    return done();
}

// Turns the asynchronous connect into a blocking call of at most 15 s. The caller owns the client
// it gets; a refusal and a timeout both give null.
std::unique_ptr<RtmpClient> connectTo(const QString &url)
{
    auto client = std::make_unique<RtmpClient>();
    bool ok = false, done = false;
    QObject::connect(client.get(), &RtmpClient::connectFinished,
                     [&](RtmpClient::ConnectResult r, const QString &, const QVariantMap &) {
                         // Every answer ends the wait, but only Success lets the client out. After
                         // a timeout ok is still false, so the client is destroyed on return.
                         ok = r == RtmpClient::ConnectResult::Success;
                         done = true;
                     });
    client->connectToServer(url);
    waitFor([&] { return done; }, 15000);
    return ok ? std::move(client) : nullptr;
}

// One live publication with the client and synthetic devices it needs. The order of the members
// matters: they are destroyed in reverse, so the stream goes before the devices and the client it
// was given as plain pointers.
struct Publisher
{
    std::unique_ptr<RtmpClient> client;
    SyntheticCaptureBackend devices;
    std::unique_ptr<RtmpLiveStream> stream;

    // Returns true only once the stream has reported PUBLISH_START. Connecting and publishing each
    // have their own 15 s limit, so a failure can take about 30 s to show.
    bool start(const QString &url, const QString &name, int preset)
    {
        client = connectTo(url);
        if (!client)
            return false;
        const CameraDelegate::Preset p = CameraDelegate::preset(preset);
        devices.camera(0)->setMode(p.width, p.height, p.fps);
        devices.camera(0)->setQuality(p.bandwidthBytes, 0);
        IMicrophone *mic = devices.microphone(0, true);
        mic->setFramesPerPacket(1);
        stream = std::make_unique<RtmpLiveStream>(client.get());
        stream->attachCamera(devices.camera(0));
        stream->attachAudio(mic);
        bool started = false;
        QObject::connect(stream.get(), &ILiveStream::netStatus, [&](const QVariantMap &info) {
            started = started || info.value(QStringLiteral("code")).toString() == ILiveStream::PUBLISH_START;
        });
        // Comes last, after the camera, the microphone and the status handler are attached, so the
        // start report cannot slip past unheard.
        stream->publish(name, QStringLiteral("live"));
        return waitFor([&] { return started; }, 15000);
    }
};

// Runs the two encoders one after the other, ours first, each over the same number of seconds. Our
// figure covers the whole process, including drawing the pictures, which ffmpeg does not have to
// do; that is why drawing is measured separately.
void publishBench(const LocalClassServer &server, int seconds)
{
    // Must be the preset number passed to start() below, because the ffmpeg arguments and the
    // picture size are taken from this copy. The 640x480@24 in the printed line is fixed text and
    // does not follow it.
    const CameraDelegate::Preset p = CameraDelegate::preset(2);
    Publisher ours;
    if (!ours.start(server.url(), QStringLiteral("bench-ours"), 2)) {
        std::printf("publish: could not publish\n");
        return;
    }
    wait(1000); // past the encoders' start
    const double cpu0 = cpuSeconds(RUSAGE_SELF);
    const qint64 t0 = MediaClock::nowMs();
    wait(seconds * 1000);
    const double ourCpu = cpuSeconds(RUSAGE_SELF) - cpu0;
    // The time that really passed is measured, since the event loop may return later than asked.
    const double ourWall = double(MediaClock::nowMs() - t0) / 1000.0;
    ours.stream->close();

    // ffmpeg: the same pictures (written once as raw frames) and a sine, to the same settings.
    QTemporaryDir dir;
    // Raw pictures take a lot of room: at 640x480 with 4 bytes per pixel one is 1,228,800 bytes,
    // so 5 s at 24 frames/s come to about 147 MB. The temporary directory removes them when the
    // function ends.
    const QString raw = dir.filePath(QStringLiteral("pictures.bgra"));
    {
        QFile f(raw);
        f.open(QIODevice::WriteOnly);
        for (int n = 0; n < p.fps * seconds; ++n) {
            const QImage picture = SyntheticCamera::pattern(p.width, p.height, quint32(n));
            // Raw video has no headers, so ffmpeg cuts the file purely by size. With four-byte
            // pixels QImage rows need no padding, and each write is exactly one picture.
            f.write(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
        }
    }
    // What drawing the synthetic pictures alone costs (ffmpeg reads them ready-made).
    const double draw0 = cpuSeconds(RUSAGE_SELF);
    // Draws as many pictures as the camera is set to deliver in the measured window, 24 * 5 = 120
    // for 5 s, so that dividing by our wall time gives drawing's share of our figure.
    for (int n = 0; n < p.fps * seconds; ++n)
        SyntheticCamera::pattern(p.width, p.height, quint32(n));
    const double drawCpu = cpuSeconds(RUSAGE_SELF) - draw0;
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    // Taken before the start so that children of earlier benchmarks, already in this total, cancel
    // out.
    const double children0 = cpuSeconds(RUSAGE_CHILDREN);
    const qint64 f0 = MediaClock::nowMs();
    QProcess encoder;
    // Reading with -re holds ffmpeg to real time; without it the file would be encoded as fast as
    // possible and the share of a core would mean nothing beside ours. The preset gives bytes per
    // second and ffmpeg takes bits, hence the factor 8. A -g equal to the frame rate makes one
    // keyframe per second.
    encoder.start(ffmpeg, {QStringLiteral("-hide_banner"),
                           QStringLiteral("-loglevel"),
                           QStringLiteral("error"),
                           QStringLiteral("-re"),
                           QStringLiteral("-f"),
                           QStringLiteral("rawvideo"),
                           QStringLiteral("-pix_fmt"),
                           QStringLiteral("bgra"),
                           QStringLiteral("-s"),
                           QStringLiteral("%1x%2").arg(p.width).arg(p.height),
                           QStringLiteral("-r"),
                           QString::number(p.fps),
                           QStringLiteral("-i"),
                           raw,
                           QStringLiteral("-re"),
                           QStringLiteral("-f"),
                           QStringLiteral("lavfi"),
                           QStringLiteral("-i"),
                           QStringLiteral("sine=frequency=440:sample_rate=16000:duration=%1").arg(seconds),
                           QStringLiteral("-c:v"),
                           QStringLiteral("libx264"),
                           QStringLiteral("-preset"),
                           QStringLiteral("superfast"),
                           QStringLiteral("-tune"),
                           QStringLiteral("zerolatency"),
                           QStringLiteral("-profile:v"),
                           QStringLiteral("baseline"),
                           QStringLiteral("-level"),
                           QStringLiteral("3.2"),
                           QStringLiteral("-threads"),
                           QStringLiteral("1"),
                           QStringLiteral("-b:v"),
                           QString::number(p.bandwidthBytes * 8),
                           QStringLiteral("-maxrate"),
                           QString::number(p.bandwidthBytes * 8),
                           QStringLiteral("-bufsize"),
                           QString::number(p.bandwidthBytes * 8),
                           QStringLiteral("-g"),
                           QString::number(p.fps),
                           QStringLiteral("-pix_fmt"),
                           QStringLiteral("yuv420p"),
                           QStringLiteral("-c:a"),
                           QStringLiteral("libspeex"),
                           QStringLiteral("-ar"),
                           QStringLiteral("16000"),
                           QStringLiteral("-ac"),
                           QStringLiteral("1"),
                           QStringLiteral("-f"),
                           QStringLiteral("flv"),
                           server.url() + QStringLiteral("/bench-ffmpeg")});
    // ffmpeg has to be finished and reaped before the next reading, because RUSAGE_CHILDREN leaves
    // out running processes.
    encoder.waitForFinished(seconds * 1000 + 60000);
    const double ffCpu = cpuSeconds(RUSAGE_CHILDREN) - children0;
    // Unlike our window, this one includes the encoder's start and its connecting.
    const double ffWall = double(MediaClock::nowMs() - f0) / 1000.0;
    // Shares are CPU time over wall time: 1.2 s of CPU in 5 s is 24 % of one core.
    std::printf("publish 640x480@24 + Speex: ours %.1f %% of one core (%.2f s CPU in %.2f s), ffmpeg %.1f %% "
                "(%.2f s CPU in %.2f s, exit %d); drawing the synthetic pictures alone %.1f %%\n",
                100 * ourCpu / ourWall, ourCpu, ourWall, 100 * ffCpu / ffWall, ffCpu, ffWall, encoder.exitCode(),
                100 * drawCpu / ourWall);
}

// The players are set up first and the publishers after them, and measuring starts only when
// pictures are flowing. The CPU of the ffmpeg processes stays out of the figure because
// RUSAGE_SELF excludes children.
void receiveBench(const LocalClassServer &server, int seconds)
{
    // Five 480x360 publications from five ffmpeg processes copying a prepared file (no encoding in
    // the measured window); our process plays and decodes all five.
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.flv"));
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    // Three seconds longer than the window, to cover the pictures awaited before it opens.
    const int total = seconds + 3;
    // Blocks until the file is complete, so no publisher can read a half-written one. The
    // generated sources are endless; -t is what stops them.
    QProcess::execute(ffmpeg, {QStringLiteral("-hide_banner"),
                               QStringLiteral("-loglevel"),
                               QStringLiteral("error"),
                               QStringLiteral("-y"),
                               QStringLiteral("-f"),
                               QStringLiteral("lavfi"),
                               QStringLiteral("-i"),
                               QStringLiteral("testsrc=size=480x360:rate=16"),
                               QStringLiteral("-f"),
                               QStringLiteral("lavfi"),
                               QStringLiteral("-i"),
                               QStringLiteral("sine=frequency=440:sample_rate=16000"),
                               QStringLiteral("-t"),
                               QString::number(total),
                               QStringLiteral("-c:v"),
                               QStringLiteral("libx264"),
                               QStringLiteral("-profile:v"),
                               QStringLiteral("baseline"),
                               QStringLiteral("-b:v"),
                               QStringLiteral("393k"),
                               QStringLiteral("-g"),
                               QStringLiteral("16"),
                               QStringLiteral("-pix_fmt"),
                               QStringLiteral("yuv420p"),
                               QStringLiteral("-c:a"),
                               QStringLiteral("libspeex"),
                               QStringLiteral("-ar"),
                               QStringLiteral("16000"),
                               QStringLiteral("-ac"),
                               QStringLiteral("1"),
                               input});
    // Declared before the streams so that it is destroyed after them, as each stream holds a plain
    // pointer to its client.
    std::vector<std::unique_ptr<RtmpClient>> clients;
    std::vector<std::unique_ptr<RtmpLiveStream>> streams;
    int frames = 0;
    for (int i = 0; i < 5; ++i) {
        clients.push_back(connectTo(server.url()));
        if (!clients.back()) {
            std::printf("receive: could not connect\n");
            return;
        }
        streams.push_back(std::make_unique<RtmpLiveStream>(clients.back().get()));
        QObject::connect(streams.back().get(), &ILiveStream::videoFrame, [&](const QImage &, qint64) { ++frames; });
        // Nothing is published under this name yet; the ffmpeg process with the same index does
        // that below.
        streams.back()->play(QStringLiteral("bench-five-%1").arg(i));
    }
    std::vector<std::unique_ptr<QProcess>> publishers;
    for (int i = 0; i < 5; ++i) {
        publishers.push_back(std::make_unique<QProcess>());
        // Here too -re matters: a plain copy would push the whole file out at once instead of at
        // 16 frames/s.
        publishers.back()->start(ffmpeg,
                                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                  QStringLiteral("-re"), QStringLiteral("-i"), input, QStringLiteral("-c"),
                                  QStringLiteral("copy"), QStringLiteral("-f"), QStringLiteral("flv"),
                                  server.url() + QStringLiteral("/bench-five-%1").arg(i)});
    }
    // 5 * 16 = 80 pictures are about one second of all five streams. The count is a sum, so it
    // does not prove that each stream has delivered.
    waitFor([&] { return frames >= 5 * 16; }, 15000);
    const double cpu0 = cpuSeconds(RUSAGE_SELF);
    const int frames0 = frames;
    const qint64 t0 = MediaClock::nowMs();
    wait(seconds * 1000);
    const double cpu = cpuSeconds(RUSAGE_SELF) - cpu0;
    const double wall = double(MediaClock::nowMs() - t0) / 1000.0;
    // At full speed the rate is 5 * 16 = 80 pictures per second; a clearly lower figure means the
    // CPU share covers less work than intended.
    std::printf("receive five 480x360@16 streams: %.1f %% of one core in total (%.2f s CPU in %.2f s, %d pictures "
                "decoded, %.1f per second)\n",
                100 * cpu / wall, cpu, wall, frames - frames0, (frames - frames0) / wall);
    // Lets the publishers end by themselves, since destroying a running QProcess kills it. Reaping
    // them here also puts their CPU time into the children's total before a later publish run
    // takes its baseline.
    for (auto &p : publishers)
        p->waitForFinished(30000);
}

// Pairs each decoded picture with its capture through the counter drawn into the picture itself,
// so pictures dropped on the way do not shift the pairing. Both times are taken in this one
// process, so there are no clocks to align.
void latencyBench(const LocalClassServer &server, int seconds)
{
    Publisher publisher;
    QMutex mutex;
    QHash<int, qint64> captured;
    if (!publisher.start(server.url(), QStringLiteral("bench-latency"), 2)) {
        std::printf("latency: could not publish\n");
        return;
    }
    QObject::connect(
        publisher.devices.camera(0), &ICamera::frameCaptured, publisher.devices.camera(0),
        [&](const QImage &picture, qint64 at) {
            // The direct connection runs this in whichever thread emits the signal, so the map is
            // shared under the mutex.
            QMutexLocker lock(&mutex);
            captured.insert(SyntheticCamera::readCounter(picture), at);
        },
        Qt::DirectConnection);
    auto client = connectTo(server.url());
    RtmpLiveStream player(client.get());
    std::vector<qint64> latencies;
    QObject::connect(&player, &ILiveStream::videoFrame, [&](const QImage &frame, qint64) {
        // Read before taking the lock and decoding the counter, so neither adds to the latency.
        const qint64 now = MediaClock::nowMs();
        QMutexLocker lock(&mutex);
        const auto it = captured.find(SyntheticCamera::readCounter(frame));
        // A picture captured before the handler was connected has no entry and is left out.
        if (it != captured.end())
            latencies.push_back(now - it.value());
    });
    player.play(QStringLiteral("bench-latency"));
    wait(seconds * 1000);
    player.close();
    publisher.stream->close();
    // The percentiles below index into the list, so it must not be empty.
    if (latencies.empty()) {
        std::printf("latency: no picture arrived\n");
        return;
    }
    // Sorting makes the percentiles plain positions: with 120 values the median is at index 60 and
    // the 90th percentile at 108. A single value serves as both.
    std::sort(latencies.begin(), latencies.end());
    std::printf("loopback latency capture to decoded picture, 640x480@24: median %lld ms, 90th percentile %lld ms, "
                "over %zu pictures\n",
                static_cast<long long>(latencies[latencies.size() / 2]),
                static_cast<long long>(latencies[latencies.size() * 9 / 10]), latencies.size());
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // QPainter draws the synthetic pictures
    QStringList args = app.arguments().mid(1);
    int seconds = 5;
    const qsizetype s = args.indexOf(QStringLiteral("--seconds"));
    if (s >= 0 && s + 1 < args.size()) {
        // Text that is not a number converts to 0 and is raised to 1 s. Option and value are then
        // removed, so that only benchmark names remain.
        seconds = qMax(1, args.at(s + 1).toInt());
        args.remove(s, 2);
    }
    // Tested after the option is removed, so giving just --seconds still runs all three.
    if (args.isEmpty())
        args = {QStringLiteral("publish"), QStringLiteral("receive"), QStringLiteral("latency")};
    LocalClassServer server;
    // Anonymous streams are needed because the clients and ffmpeg present nothing but the address
    // and a stream name.
    if (!server.start({QStringLiteral("--allow-anonymous-streams")})) {
        std::printf("the class server did not start: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    std::printf("(the machine may be shared with other work; %d s per figure)\n", seconds);
    // Runs in the order given, and a name given twice runs twice. An unknown name is passed over
    // silently.
    for (const QString &what : std::as_const(args)) {
        if (what == QLatin1String("publish"))
            publishBench(server, seconds);
        else if (what == QLatin1String("receive"))
            receiveBench(server, seconds);
        else if (what == QLatin1String("latency"))
            latencyBench(server, seconds);
        // Output to a pipe or file is buffered in blocks; flushing shows each figure as soon as it
        // is ready.
        std::fflush(stdout);
    }
    // Also reached when a benchmark reported that it could not run; only a server that fails to
    // start gives 1.
    return 0;
}
