// Chunk reassembly at the default 128-byte chunk size (time per chunk) and shared-object change
// message decoding (time per message). Goals: at most 1 us per chunk and 10 us per change message.
#include "protocol/rtmp/ChunkReader.h"
#include "protocol/rtmp/ChunkWriter.h"
#include "protocol/rtmp/SharedObjectMessage.h"

#include <benchmark/benchmark.h>

using namespace ozo::rtmp;

namespace {

// Audio-sized and video-sized messages on two chunk streams, as a live stream carries them.
QByteArray liveStream(int messages, qint64 *chunks)
{
    ChunkWriter writer(128);
    QByteArray bytes;
    *chunks = 0;
    for (int i = 0; i < messages; ++i) {
        RtmpMessage m;
        const bool video = i % 3 != 0;
        m.typeId = video ? RtmpMessage::Video : RtmpMessage::Audio;
        m.chunkStreamId = video ? 7 : 6;
        m.streamId = 1;
        m.timestampMs = quint32(i * 20);
        m.payload = QByteArray(video ? 2000 + (i % 7) * 100 : 60, char('a' + i % 26));
        *chunks += (m.payload.size() + 127) / 128;
        writer.write(m, &bytes);
    }
    return bytes;
}

void BM_ChunkReassembly128(benchmark::State &state)
{
    qint64 chunks = 0;
    const QByteArray bytes = liveStream(300, &chunks);
    const qsizetype readBytes = 4096; // what one socket read typically brings
    qint64 delivered = 0;
    for (auto _ : state) {
        ChunkReader reader;
        RtmpMessage m;
        for (qsizetype at = 0; at < bytes.size(); at += readBytes) {
            reader.feed(bytes.constData() + at, qMin(readBytes, bytes.size() - at));
            while (reader.readMessage(&m))
                ++delivered;
        }
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(state.iterations() * chunks);
    // Seconds per chunk, printed with an SI prefix (n = ns).
    state.counters["per_chunk"] = benchmark::Counter(double(state.iterations() * chunks),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_ChunkReassembly128);

QByteArray changeMessage()
{
    SharedObjectMessage m;
    m.name = QStringLiteral("CS101_2_20240101_presenter");
    m.version = 17;
    m.persistent = true;
    m.events.append(SharedObjectEvent::change(SharedObjectEvent::Change, QStringLiteral("panel_bg#t1"),
                                              QStringLiteral("simple*lecture-03.pdf")));
    return m.encode();
}

void BM_SharedObjectChangeDecode(benchmark::State &state)
{
    const QByteArray bytes = changeMessage();
    for (auto _ : state) {
        auto m = SharedObjectMessage::decode(bytes);
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["per_message"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SharedObjectChangeDecode);

// A larger change: an object value with several fields, as a whiteboard shape sends.
void BM_SharedObjectObjectChangeDecode(benchmark::State &state)
{
    SharedObjectMessage so;
    so.name = QStringLiteral("CS101_2_20240101_whiteboard_3");
    so.version = 240;
    QVariantMap shape;
    for (int i = 0; i < 12; ++i)
        shape.insert(QStringLiteral("field%1").arg(i),
                     i % 2 ? QVariant(double(i) * 1.5) : QVariant(QStringLiteral("v")));
    so.events.append(SharedObjectEvent::change(SharedObjectEvent::Change, QStringLiteral("shape#42"), shape));
    const QByteArray bytes = so.encode();
    for (auto _ : state) {
        auto m = SharedObjectMessage::decode(bytes);
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SharedObjectObjectChangeDecode);

} // namespace

BENCHMARK_MAIN();
