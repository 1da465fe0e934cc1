// A recording of 3 hours with 200 000 records over the area objects of a class (shapes on 50
// whiteboard pages, chat, the pointer, statuses, the note): a seek to a random point, forwards or
// backwards, with the module loaders of every area object, against a replay from the start that
// decodes each event file from its first byte up to the point and hands each key its last value.
// Both hand their changes to areas that keep each key's value, and after every seek the two
// states are compared: the figures count only when every area stands the same.
#include "core/eventmanager/BaseModule.h"
#include "core/eventmanager/IEventLoader.h"
#include "core/eventmanager/OzoEvent.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassSession.h"
#include "playback/loader/BasePlaybackModuleLoader.h"
#include "playback/loader/ModuleLoaderRegistry.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/model/PlaybackMode.h"
#include "playback/model/PlaybackModel.h"
#include "protocol/amf/Amf0.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

// Builds one synthetic recording in memory, writes it as one event file per area object, and times
// two ways of bringing areas to a random time. makeRecording() yields the records by area name,
// encode() turns each list into bytes, and main() gives the same bytes to both sides: the loader
// through the file, replayFromStart() straight from memory. Each Area holds one KeyedArea per
// side, so neither side can touch the other's values. The playback globals and an area's file have
// to be in place before its loader is created.
constexpr int kRecords = 200000;
constexpr double kLengthMs = 3 * 3600 * 1000.0;
constexpr int kPages = 50;
constexpr int kSeeks = 100;

/// An area's state: each key's value, in the order the area took them; emptied by reset().
struct KeyedArea : IEventLoader
{
    QHash<QString, QVariant> values;
    qint64 handed = 0;
    void handleEvent(const OzoEvent &event, double, bool) override
    {
        values.insert(event.key(), event.value());
        ++handed;
    }
    void connectHandler() override {}
    void reset() override { values.clear(); }
};

struct Recorded
{
    QString key;
    double time;
    QVariant value;
};

// The id feeds the colour: id 3 gives 3 * 7919 = 23757. makeRecording() reaches 60 000 ids (six
// new shapes in every 20 records), so the int product stays near 475 million; past about 271 000
// ids it would overflow.
QVariantMap shape(int id, std::mt19937 &rng)
{
    std::uniform_real_distribution<double> pos(0, 800);
    QVariantList points;
    for (int i = 0; i < 12; ++i)
        points.append(QVariantMap{{QStringLiteral("x"), pos(rng)}, {QStringLiteral("y"), pos(rng)}});
    return {{QStringLiteral("type"), 4.0},
            {QStringLiteral("id"), double(id)},
            {QStringLiteral("lineWidth"), 2.0},
            {QStringLiteral("lineColor"), double(id * 7919 % 0xFFFFFF)},
            {QStringLiteral("points"), points}};
}

/// The records of each area object, by area name, in time order.
std::map<QString, std::vector<Recorded>> makeRecording()
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> when(0, kLengthMs);
    std::vector<double> times(kRecords);
    for (double &t : times)
        t = std::floor(when(rng));
    // Sorting before the records are dealt out puts each area's list in time order.
    // replayFromStart() depends on that, since it stops at the first record later than its target.
    std::sort(times.begin(), times.end());
    std::map<QString, std::vector<Recorded>> out;
    int shapes = 0, messages = 0;
    for (int i = 0; i < kRecords; ++i) {
        // Every 20 records hold 12 shapes, 4 chat messages, 2 pointer moves, 1 status and 1 note,
        // so 200 000 records give 120 000, 40 000, 20 000, 10 000 and 10 000. With the 50 pages
        // that makes 54 areas.
        const int kind = i % 20;
        const double t = times[size_t(i)];
        if (kind < 12) { // shapes: drawn, then changed once in two
            const QString page = QStringLiteral("whiteboard_page_0_%1").arg(i % kPages);
            // An even kind takes the next id; an odd one picks among the latest 40 ids. With 100
            // shapes so far the pick lies in 61 to 100, with 3 in 1 to 3: the std::min keeps ids
            // from falling below 1. The test for zero shapes guards the modulo.
            const int id = (kind % 2 == 0 || shapes == 0) ? ++shapes : shapes - int(rng() % std::min(shapes, 40));
            out[page].push_back({QStringLiteral("shape#%1").arg(id), t, shape(id, rng)});
        } else if (kind < 16) {
            out[QStringLiteral("chat")].push_back(
                {QStringLiteral("message#%1").arg(messages), t,
                 QVariantMap{{QStringLiteral("fromUser"), QStringLiteral("s%1").arg(messages % 30)},
                             {QStringLiteral("message"), QStringLiteral("message number %1").arg(messages)},
                             {QStringLiteral("index"), double(messages)}}});
            ++messages;
        } else if (kind < 18) {
            // All pointer records share one key, so a seek needs just the latest of them, while
            // the replay still decodes every one up to the point.
            out[QStringLiteral("pointer")].push_back(
                {QStringLiteral("@location#"), t,
                 QVariantMap{{QStringLiteral("x"), double(i % 800)}, {QStringLiteral("y"), double(i % 600)}}});
        } else if (kind == 18) {
            out[QStringLiteral("attendance")].push_back(
                {QStringLiteral("user_status#s%1").arg(i % 30), t, double(i % 9)});
        } else {
            out[QStringLiteral("note")].push_back(
                {QStringLiteral("note_changed#"), t, QString(400, QLatin1Char('n')) + QString::number(i)});
        }
    }
    return out;
}

// The records follow one another with no length or index between them, so replayFromStart() learns
// where the next one begins only by decoding the current one.
QByteArray encode(const std::vector<Recorded> &records)
{
    ozo::amf::Amf0Writer w;
    for (const Recorded &r : records)
        w.write(QVariantMap{
            {QStringLiteral("key"), r.key}, {QStringLiteral("timeStamp"), r.time}, {QStringLiteral("value"), r.value}});
    return w.take();
}

/// The replay from the start: empty the area, decode from the first byte while the records are
/// not later than t, and hand each recorded key its last value and time.
void replayFromStart(const QByteArray &bytes, double t, KeyedArea &area)
{
    area.reset();
    // Collects the values before the area sees any: a later record overwrites an earlier one of
    // the same key, so a key recorded 500 times up to t reaches the area as one event.
    QHash<QString, QPair<QVariant, double>> step;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        // fromRawData() wraps the remaining bytes without copying them, so the cost of a record
        // does not include a copy of the rest of the file. The reader starts at zero each time,
        // hence its position is added to pos.
        ozo::amf::Amf0Reader reader(QByteArray::fromRawData(bytes.constData() + pos, bytes.size() - pos));
        const QVariantMap r = reader.read().toMap();
        // On a decoding error the loop ends, and the area still gets the values collected so far.
        if (reader.hasError())
            break;
        pos += reader.position();
        const double ts = r.value(QStringLiteral("timeStamp")).toDouble();
        // A record stamped exactly t still counts. Record times and seek points are both whole
        // milliseconds, so this tie can occur, and the two sides must treat it alike for their
        // states to match.
        if (ts > t)
            break;
        step.insert(r.value(QStringLiteral("key")).toString(), {r.value(QStringLiteral("value")), ts});
    }
    for (auto it = step.cbegin(); it != step.cend(); ++it) {
        OzoEvent e;
        area.handleEvent(e.initByKey(it.key(), it.value().first), it.value().second, false);
    }
}

// Sorts its own copy, so the caller's list keeps its order. The list must not be empty; with 100
// seeks the result is element 50, the 51st smallest, not the mean of the middle two.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Keeps info and debug logging out of the measured times.
    QLoggingCategory::setFilterRules(QStringLiteral("ozo.*.info=false\nozo.*.debug=false"));
    const auto recording = makeRecording();
    QTemporaryDir dir;
    GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("playback")}});
    ClassSession session;
    session.setCourseCode(QStringLiteral("BEN1"));
    session.setGroupNo(1);
    session.setDatetime(QStringLiteral("D"));
    GlobalModel::getInstance()->setSession(&session);
    OfflinePlaybackFactory::setBaseFile(dir.path());
    OfflinePlaybackFactory factory;
    PlaybackModel::getInstance()->setMode(PlaybackMode::OFFLINE);
    PlaybackModel::getInstance()->setLoaderFactory(&factory);
    QDir().mkpath(dir.path() + QStringLiteral("/events"));

    // Held through a unique_ptr because the loader is handed the address of indexed: the vector
    // may grow and move its pointers, but the Area itself stays where it is. loader is a plain
    // pointer that Area does not delete.
    struct Area
    {
        QString name;
        QByteArray bytes;
        std::unique_ptr<BaseModule> module = std::make_unique<BaseModule>();
        KeyedArea indexed;
        KeyedArea plain;
        BasePlaybackModuleLoader *loader = nullptr;
    };
    std::vector<std::unique_ptr<Area>> areas;
    qint64 totalRecords = 0, totalBytes = 0;
    QElapsedTimer loadTimer;
    qint64 loadNs = 0;
    for (const auto &[name, records] : recording) {
        auto a = std::make_unique<Area>();
        a->name = name;
        a->bytes = encode(records);
        totalRecords += qint64(records.size());
        totalBytes += a->bytes.size();
        // createModuleLoader() is passed no path, only the module, the name and the area, so this
        // file name has to follow from the base directory and the session set above. Closing the
        // file flushes it before the loader is created.
        QFile f(dir.path() + QStringLiteral("/events/") + session.getName() + QLatin1Char('_') + name +
                QStringLiteral(".events"));
        f.open(QIODevice::WriteOnly);
        f.write(a->bytes);
        f.close();
        loadTimer.start();
        factory.createModuleLoader(a->module.get(), name, &a->indexed);
        loadNs += loadTimer.nsecsElapsed();
        // Looked up with the same module and name the loader was created with; the seek loop uses
        // the result without a null check.
        a->loader = ModuleLoaderRegistry::getInstance()->loaderOf(a->module.get(), name);
        areas.push_back(std::move(a));
    }

    std::mt19937 rng(11);
    std::uniform_real_distribution<double> when(0, kLengthMs);
    std::vector<double> indexedMs, plainMs;
    int mismatches = 0;
    QElapsedTimer timer;
    for (int i = 0; i < kSeeks; ++i) {
        // The indexed areas go on from wherever the last seek left them, so random points exercise
        // jumps both ways; the plain areas are emptied and refilled each time.
        const double t = std::floor(when(rng));
        timer.start();
        for (auto &a : areas)
            a->loader->seek(t);
        indexedMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.start();
        for (auto &a : areas)
            replayFromStart(a->bytes, t, a->plain);
        plainMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Compared after both times are taken, so the check costs neither side anything. QHash
        // equality ignores order, and one differing area counts once per seek, out of 100 * 54 =
        // 5400 comparisons.
        for (auto &a : areas) {
            if (a->indexed.values != a->plain.values)
                ++mismatches;
        }
    }
    std::printf("recording: %lld records, %.1f MB, %zu area objects, %.0f min; index built in %.1f ms\n", totalRecords,
                double(totalBytes) / 1e6, areas.size(), kLengthMs / 60000, double(loadNs) / 1e6);
    std::printf("%-26s %12s %12s\n", "seek to a random point", "median ms", "worst ms");
    std::printf("%-26s %12.2f %12.2f\n", "indexed (module loaders)", median(indexedMs),
                *std::max_element(indexedMs.begin(), indexedMs.end()));
    std::printf("%-26s %12.2f %12.2f\n", "replay from the start", median(plainMs),
                *std::max_element(plainMs.begin(), plainMs.end()));
    std::printf("speed-up at the median: %.1fx; area states that differ: %d of %zu\n",
                median(plainMs) / median(indexedMs), mismatches, size_t(kSeeks) * areas.size());
    // The areas and their modules go first, then the singletons, while the session, the factory
    // and the temporary directory, being locals of main(), still exist.
    areas.clear();
    Singletons::releaseAll();
    GlobalModel::setInitParams({});
    // Differing states also fail the run through its exit code, so a script need not read the
    // printout.
    return mismatches == 0 ? 0 : 1;
}
