// AMF3 decoding and encoding speed on what the remoting gateway answers most: a content listing of
// file records (typed objects whose traits and member names go by reference after the first) and a
// list of running-session rows (nested anonymous objects).

#include "protocol/amf/Amf3Reader.h"
#include "protocol/amf/Amf3Writer.h"
#include "protocol/amf/AmfTypes.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

using namespace ozo::amf;

namespace {

// Builds count records that share one class name and the same five members, while the values
// differ. Sizes are partly fractional: record 1 has 1049088.5. Every tenth record is a directory,
// so 20 of 200 are.
QVariant fileListing(int count)
{
    QVariantList files;
    for (int i = 0; i < count; ++i) {
        files << QVariant::fromValue(
            TypedObject{QStringLiteral("File"),
                        {{QStringLiteral("name"), QStringLiteral("جلسه-%1.pdf").arg(i)},
                         {QStringLiteral("size"), 1048576.0 + i * 512.5},
                         {QStringLiteral("isDirectory"), i % 10 == 0},
                         {QStringLiteral("modifiedDate"), QDateTime::fromMSecsSinceEpoch(1700000000000 + i, Qt::UTC)},
                         {QStringLiteral("isAvailableOnline"), true}}});
    }
    return files;
}

// Each row nests three levels deep: the row, its session, and the begin and end times. Ids and
// course names change from row to row; the hours and minutes repeat.
QVariant sessionRows(int count)
{
    QVariantList rows;
    for (int i = 0; i < count; ++i) {
        rows << QVariantMap{
            {QStringLiteral("classSessionForNow"), double(7000 + i)},
            {QStringLiteral("courseName"), QStringLiteral("ریاضی %1").arg(i)},
            {QStringLiteral("sessionForNow"),
             QVariantMap{{QStringLiteral("mustBeginDate"),
                          QVariantMap{{QStringLiteral("hour"), 9.0}, {QStringLiteral("minute"), 5.0}}},
                         {QStringLiteral("mustEndDate"),
                          QVariantMap{{QStringLiteral("hour"), 10.0}, {QStringLiteral("minute"), 30.0}}}}}};
    }
    return rows;
}

QByteArray encoded(const QVariant &value)
{
    Amf3Writer writer;
    writer.write(value);
    return writer.take();
}

// Encodes the value once before the loop, so only reading is timed. Each pass needs a new reader,
// which starts at the first byte.
void decode(benchmark::State &state, const QVariant &value)
{
    const QByteArray bytes = encoded(value);
    for (auto _ : state) {
        Amf3Reader reader(bytes);
        QVariant decoded = reader.read();
        if (reader.hasError())
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
}

// A new writer per pass begins with an empty buffer. The byte count is known only after writing,
// so the last pass supplies the size for the throughput; the value is the same in each pass.
void encode(benchmark::State &state, const QVariant &value)
{
    qint64 size = 0;
    for (auto _ : state) {
        Amf3Writer writer;
        writer.write(value);
        size = writer.data().size();
        benchmark::DoNotOptimize(writer.data());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * size);
}

} // namespace

// The listing is built when the benchmark function is called, ahead of its timed loop, so building
// it costs no measured time.
BENCHMARK_CAPTURE(decode, files200, fileListing(200));
BENCHMARK_CAPTURE(encode, files200, fileListing(200));
BENCHMARK_CAPTURE(decode, sessions20, sessionRows(20));
BENCHMARK_CAPTURE(encode, sessions20, sessionRows(20));

BENCHMARK_MAIN();
