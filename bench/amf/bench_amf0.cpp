// AMF0 decoding speed on the messages a class connection carries most, against librtmp's
// AMF_Decode on the same bytes in the same run. "ours" is Amf0Message, the decoder every incoming
// command, data and shared-object message goes through: like librtmp it points into the input and
// keeps objects as flat property lists. "tree" adds building the whole QVariant value tree
// (Amf0Reader::readAll), what a reader of every value pays on top.

#include "protocol/amf/Amf0.h"

#include <benchmark/benchmark.h>

#include <librtmp/amf.h>
#include <librtmp/log.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace ozo::amf;

namespace {

// Encodes the five values of a connect call once: the command name, a transaction number, the
// command object and two further argument objects. main runs the builders before it registers the
// benchmarks that use their bytes, so making the QVariants and encoding them stay outside the
// timed loops, and all three decoders read identical input.
QByteArray connectCommand()
{
    const QVariantMap command{{QStringLiteral("app"), QStringLiteral("class/7781")},
                              {QStringLiteral("flashVer"), QStringLiteral("LNX 9,0,124,2")},
                              {QStringLiteral("swfUrl"), QStringLiteral("http://127.0.0.1:8080/client.swf")},
                              {QStringLiteral("tcUrl"), QStringLiteral("rtmp://127.0.0.1:1935/class/7781")},
                              {QStringLiteral("fpad"), false},
                              {QStringLiteral("capabilities"), 15.0},
                              {QStringLiteral("audioCodecs"), 3191.0},
                              {QStringLiteral("videoCodecs"), 252.0},
                              {QStringLiteral("videoFunction"), 1.0},
                              {QStringLiteral("pageUrl"), QStringLiteral("http://127.0.0.1:8080/")},
                              {QStringLiteral("objectEncoding"), 0.0}};
    const QVariantMap user{{QStringLiteral("userId"), 1042.0},
                           {QStringLiteral("userName"), QStringLiteral("sara.k")},
                           {QStringLiteral("displayName"), QStringLiteral("سارا کریمی")},
                           {QStringLiteral("role"), QStringLiteral("student")},
                           {QStringLiteral("lang"), QStringLiteral("fa")},
                           {QStringLiteral("muted"), false}};
    // The teacher list, the boolean and the property without a value make the decoders handle more
    // than strings and numbers.
    const QVariantMap session{
        {QStringLiteral("sessionId"), QStringLiteral("s-7781-2")},
        {QStringLiteral("courseId"), 311.0},
        {QStringLiteral("title"), QStringLiteral("ریاضی ۲")},
        {QStringLiteral("startTime"), 1700000000000.0},
        {QStringLiteral("teachers"), QVariantList{QStringLiteral("reza.m"), QStringLiteral("neda.h")}},
        {QStringLiteral("open"), true},
        {QStringLiteral("note"), QVariant()}};
    return encodeAmf0({QStringLiteral("connect"), 1.0, command, user, session});
}

// One object with no command name in front. Its list of 24 numbers makes reading list elements
// weigh more here than in the other records.
QByteArray shapeRecord()
{
    QVariantList points;
    // Gives 24 coordinates, some of them fractional: 100.0, 107.5, 115.0, 121.0 and so on, up to
    // 262.0 for i = 23.
    for (int i = 0; i < 24; ++i)
        points << double(100 + i * 7) + (i % 3) * 0.5;
    return encodeAmf0({QVariantMap{{QStringLiteral("kind"), QStringLiteral("pen")},
                                   {QStringLiteral("id"), QStringLiteral("shape-42")},
                                   {QStringLiteral("index"), 17.0},
                                   {QStringLiteral("points"), points},
                                   {QStringLiteral("color"), 16711680.0},
                                   {QStringLiteral("alpha"), 1.0},
                                   {QStringLiteral("thickness"), 2.0}}});
}

// One flat object that is mostly text. The Persian strings take more bytes in UTF-8 than they have
// characters, so string lengths in the input are byte lengths.
QByteArray chatRecord()
{
    return encodeAmf0(
        {QVariantMap{{QStringLiteral("id"), 5831.0},
                     {QStringLiteral("from"), QStringLiteral("sara.k")},
                     {QStringLiteral("fromName"), QStringLiteral("سارا کریمی")},
                     {QStringLiteral("to"), QStringLiteral("all")},
                     {QStringLiteral("text"), QStringLiteral("سلام، صدای من را می‌شنوید؟")},
                     {QStringLiteral("time"), 1700000000123.0},
                     {QStringLiteral("private"), false}}});
}

// Picks the records of one iteration. A name that matches none of the three single kinds gets all
// three records, which is how "batch" arrives here.
std::vector<QByteArray> batch(const std::string &kind)
{
    if (kind == "connect")
        return {connectCommand()};
    if (kind == "shape")
        return {shapeRecord()};
    if (kind == "chat")
        return {chatRecord()};
    return {connectCommand(), shapeRecord(), chatRecord()};
}

// Times parsing alone. A record counts as decoded only if no error is set and the position stands
// at the end of the input; otherwise a decoder that stopped halfway would look fast.
void decodeOurs(benchmark::State &state, const std::vector<QByteArray> &records)
{
    for (auto _ : state) {
        for (const QByteArray &bytes : records) {
            // The constructor does the parsing. The message points into bytes, so the record has
            // to outlive it; records does, as it is held for the whole run.
            Amf0Message message(bytes);
            if (message.hasError() || message.position() != bytes.size())
                state.SkipWithError("decode failed");
            // Keeps the compiler from dropping a decode whose result nobody reads.
            benchmark::DoNotOptimize(message);
        }
    }
    // kIsRate divides the total by the measured time. With "batch", 1000 iterations count as 3000
    // records. RateReporter looks the counter up by this name, so the three decode functions and
    // the reporter must agree on it.
    state.counters["records"] =
        benchmark::Counter(double(state.iterations() * records.size()), benchmark::Counter::kIsRate);
}

// Times the same input with every value turned into a QVariant. Destroying the list at the end of
// each pass is part of the measured time.
void decodeTree(benchmark::State &state, const std::vector<QByteArray> &records)
{
    for (auto _ : state) {
        for (const QByteArray &bytes : records) {
            Amf0Reader reader(bytes);
            QVariantList values = reader.readAll();
            if (reader.hasError())
                state.SkipWithError("decode failed");
            benchmark::DoNotOptimize(values);
        }
    }
    state.counters["records"] =
        benchmark::Counter(double(state.iterations() * records.size()), benchmark::Counter::kIsRate);
}

// The librtmp side of the comparison. FALSE tells AMF_Decode that the top-level values carry no
// property names, as in a command's argument list. It returns the bytes it consumed, or -1 on
// failure, so one comparison with the size catches both an error and an early stop.
void decodeLibrtmp(benchmark::State &state, const std::vector<QByteArray> &records)
{
    for (auto _ : state) {
        for (const QByteArray &bytes : records) {
            AMFObject object;
            const int used = AMF_Decode(&object, bytes.constData(), int(bytes.size()), FALSE);
            if (used != bytes.size())
                state.SkipWithError("librtmp decode failed");
            benchmark::DoNotOptimize(object);
            // Frees the property array that AMF_Decode allocated; without it each record would
            // leak one. It stays inside the timed loop because the Amf0Message in decodeOurs is
            // also destroyed there.
            AMF_Reset(&object);
        }
    }
    state.counters["records"] =
        benchmark::Counter(double(state.iterations() * records.size()), benchmark::Counter::kIsRate);
}

/// Prints as usual and keeps each run's rate so the ratios can follow the table.
class RateReporter : public benchmark::ConsoleReporter
{
public:
    // Called by the library as results come in. The base class prints the table, then the rates
    // are stored by benchmark name for printRatios.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the benchmark; otherwise the one run.
        for (const Run &run : runs) {
            // A run without the counter leaves no entry, and rate() then answers 0 for its name.
            const auto it = run.counters.find("records");
            if (it == run.counters.end())
                continue;
            // run_name lacks the "_median" suffix of aggregates, so a median and the plain runs it
            // comes from share one key.
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[name] = it->second.value;
            else if (run.run_type == Run::RT_Iteration)
                m_rates[name] = it->second.value;
        }
    }

    // Call it after the benchmarks have run. A result above 1 means faster than librtmp: 3,000,000
    // against 2,000,000 records/s prints 1.50. If a filter left out either side, its rate is 0 and
    // the line is skipped, which also avoids a division by zero.
    void printRatios(const std::vector<std::string> &kinds) const
    {
        for (const char *ours : {"ours", "tree"}) {
            for (const std::string &kind : kinds) {
                // The inner parentheses are needed: ours and "/" are both plain character pointers
                // and cannot be added.
                const double mine = rate(ours + ("/" + kind));
                const double theirs = rate("librtmp/" + kind);
                if (mine > 0 && theirs > 0)
                    std::printf("ratio %s/librtmp %-8s %.2f  (%.0f vs %.0f records/s)\n", ours, kind.c_str(),
                                mine / theirs, mine, theirs);
            }
        }
    }

private:
    // Prefers the median, falls back to the plain run, and gives 0 when the name was never
    // measured.
    double rate(const std::string &name) const
    {
        const auto median = m_medians.find(name);
        if (median != m_medians.end())
            return median->second;
        const auto it = m_rates.find(name);
        return it == m_rates.end() ? 0 : it->second;
    }

    // With repetitions each run overwrites the one before, so this holds the last.
    std::map<std::string, double> m_rates;
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char **argv)
{
    // Keeps librtmp's messages below critical level out of the output.
    RTMP_LogSetLevel(RTMP_LOGCRIT);
    const std::vector<std::string> kinds{"connect", "shape", "chat", "batch"};
    for (const std::string &kind : kinds) {
        const std::vector<QByteArray> records = batch(kind);
        // The lambdas capture records by value because they run later, in RunSpecifiedBenchmarks,
        // when this loop's vector is gone.
        benchmark::RegisterBenchmark(("ours/" + kind).c_str(),
                                     [records](benchmark::State &s) { decodeOurs(s, records); });
        benchmark::RegisterBenchmark(("tree/" + kind).c_str(),
                                     [records](benchmark::State &s) { decodeTree(s, records); });
        benchmark::RegisterBenchmark(("librtmp/" + kind).c_str(),
                                     [records](benchmark::State &s) { decodeLibrtmp(s, records); });
    }
    // Takes the library's own flags out of argv, so whatever remains is unknown and ends the
    // program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(kinds);
    benchmark::Shutdown();
    return 0;
}
