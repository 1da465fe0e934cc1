// Clearing n shapes of one whiteboard page, slot by slot, as a host's "clear" does: the time per
// slot should not grow with n. Also the write of n shapes, for comparison. And n chat messages of
// one sender stored as the server stores them, each after the look-up of his count and the next
// index: the time per message should not grow with n either.

#include "server/storage/SharedObjectStore.h"
#include "server/storage/StoredSharedObject.h"

#include <benchmark/benchmark.h>

using namespace ozo::server;

namespace {

// Measures how the store's costs scale, at two levels: slots removed directly from a
// StoredSharedObject, and removes and chat writes that go through a SharedObjectStore. Each
// benchmark starts every iteration from a fresh object or store, because the measured work changes
// what it runs on. Each reports n items per iteration and passes n to the library, which fits a
// growth curve over the sizes.
QStringList shapeKeys(int n)
{
    QStringList keys;
    keys.reserve(n);
    for (int i = 0; i < n; ++i)
        keys.append(QStringLiteral("shape#%1").arg(i));
    return keys;
}

// The removes empty the page, so it is refilled in each iteration with the clock paused. Slots go
// in the order they were written.
void BM_RemoveEverySlot(benchmark::State &state)
{
    const QStringList keys = shapeKeys(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        StoredSharedObject page;
        for (const QString &k : keys)
            page.set(k, 1.0);
        state.ResumeTiming();
        for (const QString &k : keys)
            page.remove(k);
        benchmark::DoNotOptimize(page.slotCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
// Sizes 1024, 4096, 16384 and 65536. A constant time per slot shows as a linear fit; if each
// remove walked the slots that are left, 1024 slots would take 524 800 steps and the fit would
// turn quadratic.
BENCHMARK(BM_RemoveEverySlot)->RangeMultiplier(4)->Range(1024, 65536)->Complexity();

// The whole clear is one message with n remove events, handled in a single call, so the figure
// also covers the store's own work around each remove, which BM_RemoveEverySlot leaves out.
void BM_StoreRemovesThroughMessages(benchmark::State &state)
{
    const QStringList keys = shapeKeys(int(state.range(0)));
    const QString session = QStringLiteral("MTH201_3_1402-07-08-08-00");
    const QString name = session + QStringLiteral("_whiteboard_page_0_1");
    SharedObjectClient host;
    host.memberId = 1;
    host.username = QStringLiteral("teacher");
    for (auto _ : state) {
        state.PauseTiming();
        SharedObjectStore store;
        store.setDeliver([](SharedObjectClient::MemberId, const ozo::rtmp::SharedObjectMessage &) {});
        ozo::rtmp::SharedObjectMessage m;
        m.name = name;
        // Use comes first in the same message, so the host opens the object before his n writes to
        // it.
        m.events.append(ozo::rtmp::SharedObjectEvent{});
        m.events.first().type = ozo::rtmp::SharedObjectEvent::Use;
        for (const QString &k : keys)
            m.events.append(ozo::rtmp::SharedObjectEvent::change(ozo::rtmp::SharedObjectEvent::RequestChange, k, 1.0));
        store.handle(session, host, m);
        ozo::rtmp::SharedObjectMessage clear;
        clear.name = name;
        for (const QString &k : keys)
            clear.events.append(
                ozo::rtmp::SharedObjectEvent::change(ozo::rtmp::SharedObjectEvent::RequestRemove, k, {}));
        state.ResumeTiming();
        store.handle(session, host, clear);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StoreRemovesThroughMessages)->RangeMultiplier(4)->Range(1024, 16384)->Complexity();

// Here the fresh store is timed together with its n writes; nothing is paused.
void BM_ChatMessagesOfOneSender(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QString session = QStringLiteral("MTH201_3_1402-07-08-08-00");
    const QString chat = session + QStringLiteral("_chat");
    const QString sender = QStringLiteral("student1");
    for (auto _ : state) {
        SharedObjectStore store;
        store.setDeliver([](SharedObjectClient::MemberId, const ozo::rtmp::SharedObjectMessage &) {});
        for (int i = 0; i < n; ++i) {
            // Looked up again for each message: before the first write the chat does not exist, so
            // count and index fall back to 0 and the key is message#0. The pointer is not kept
            // across serverWrite().
            const StoredSharedObject *object = store.find(chat);
            const int sent = object ? object->messagesBySender.value(sender) : 0;
            const int index = object ? object->nextMessageIndex : 0;
            // Without this the compiler could drop the look-up of the sender's count, whose result
            // is not used otherwise.
            benchmark::DoNotOptimize(sent);
            store.serverWrite(session, chat, QStringLiteral("message#") + QString::number(index),
                              QVariantMap{{QStringLiteral("fromUser"), sender},
                                          {QStringLiteral("message"), QStringLiteral("m%1").arg(i)},
                                          {QStringLiteral("index"), double(index)}});
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
// The library fills the range with powers of two, so the sizes are 500, 512, 1024, 2048, 4096 and
// 8000.
BENCHMARK(BM_ChatMessagesOfOneSender)->RangeMultiplier(2)->Range(500, 8000)->Complexity();

} // namespace

BENCHMARK_MAIN();
