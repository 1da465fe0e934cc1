// What recording costs the store's write path: shape writes (a whiteboard record each) through the
// store's messages, one by one as members send them, unrecorded and recorded; recorded, the write
// path only stamps and queues each change, and the batch written every few milliseconds (here
// every 64 writes) is timed as its own case. Figures are per write.

#include "server/storage/ClassRecorder.h"
#include "server/storage/SharedObjectStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace ozo::server;

namespace {

// Times SharedObjectStore::handle() on shape changes that one member sends in a cycle, with a
// ClassRecorder watching the store or not. The messages are built before the clock matters, and
// the mode decides whether the recorder is attached and whether its flush() falls inside the
// measured time. This session name is both the session passed to the store and the prefix of the
// object's name.
const QString kSession = QStringLiteral("MTH201_3_1402-07-08-08-00");

// Only index, id, startx and endy depend on i: 5 gives id 1005, startx 15 and endy 205. All
// numbers are doubles.
QVariantMap shapeRecord(int i)
{
    return {{QStringLiteral("type"), 2.0},
            {QStringLiteral("index"), double(i)},
            {QStringLiteral("id"), double(1000 + i)},
            {QStringLiteral("startx"), 10.0 + i},
            {QStringLiteral("starty"), 20.0},
            {QStringLiteral("endx"), 300.0},
            {QStringLiteral("endy"), 200.0 + i},
            {QStringLiteral("lineWidth"), 3.0},
            {QStringLiteral("lineColor"), 255.0},
            {QStringLiteral("fillColor"), 4294967295.0},
            {QStringLiteral("selected"), false},
            {QStringLiteral("deleted"), false}};
}

// The values double as the benchmark's arguments and are cast back in BM_ShapeWrites, so they must
// agree with the label given to ArgName().
enum Mode
{
    Unrecorded = 0,
    RecordedQueueOnly = 1,
    RecordedWithBatches = 2,
};

void BM_ShapeWrites(benchmark::State &state)
{
    const auto mode = Mode(state.range(0));
    const QString name = kSession + QStringLiteral("_whiteboard_page_0_1");
    QTemporaryDir dir;
    SharedObjectStore store;
    // Built in every mode but attached only for the recorded ones. Declared after the directory
    // and the store, it is destroyed before both. Its look-up answers with the same session
    // whatever it is asked.
    ClassRecorder recorder(dir.path(), store, [](const QString &) {
        return std::optional<ClassRecorder::SessionInfo>(
            ClassRecorder::SessionInfo{QStringLiteral("MTH201"), QStringLiteral("Calculus 2"), 3,
                                       QStringLiteral("1402-07-08-08-00"), QStringLiteral("/classes/MTH201_3")});
    });
    if (mode != Unrecorded)
        store.setObserver(&recorder);
    // Delivery does nothing, so sending to members is not part of the figure.
    store.setDeliver([](SharedObjectClient::MemberId, const ozo::rtmp::SharedObjectMessage &) {});
    SharedObjectClient host;
    host.memberId = 1;
    host.username = QStringLiteral("teacher");
    ozo::rtmp::SharedObjectMessage use;
    use.name = name;
    use.events.append(ozo::rtmp::SharedObjectEvent{});
    use.events.first().type = ozo::rtmp::SharedObjectEvent::Use;
    store.handle(kSession, host, use);
    QList<ozo::rtmp::SharedObjectMessage> writes;
    for (int i = 0; i < 4096; ++i) {
        ozo::rtmp::SharedObjectMessage m;
        m.name = name;
        m.events.append(ozo::rtmp::SharedObjectEvent::change(ozo::rtmp::SharedObjectEvent::RequestChange,
                                                             QStringLiteral("shape#0,1,%1").arg(i), shapeRecord(i)));
        writes.append(m);
    }
    qsizetype next = 0;
    for (auto _ : state) {
        store.handle(kSession, host, writes.at(next));
        // 4096 is a multiple of 64, so the batches stay at 64 writes even across the wrap from
        // 4095 to 0. From the second round on, the writes repeat keys and values already stored.
        next = (next + 1) % writes.size();
        if (mode == RecordedWithBatches && next % 64 == 0)
            recorder.flush();
        else if (mode == RecordedQueueOnly && next % 64 == 0) {
            // The queue is still emptied here, or it would grow with the number of iterations;
            // only the time of doing so is left out.
            state.PauseTiming();
            recorder.flush();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShapeWrites)
    ->ArgName("unrecorded0_queued1_batched2")
    ->Arg(Unrecorded)
    ->Arg(RecordedQueueOnly)
    ->Arg(RecordedWithBatches);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
