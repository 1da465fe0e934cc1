// How long the attendee order takes, and how long the attendance area takes to apply a first
// report that carries every participant's record and status (one ordering at its end).
#include "attendeelist/eventmanager/AttendanceEventLoader.h"
#include "attendeelist/model/AttendanceModel.h"
#include "attendeelist/model/AttendeeOrder.h"
#include "attendeelist/vo/UserOzoStatus.h"
#include "core/model/GlobalModel.h"
#include "core/vo/User.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times AttendeeOrder::order alone on n entries that are built beforehand.
void BM_AttendeeOrder(benchmark::State &state)
{
    const int n = int(state.range(0));
    // Owns the users, while the entries keep plain pointers to them. Growing the vector moves the
    // unique_ptrs and not the User objects, so those pointers stay valid.
    std::vector<std::unique_ptr<User>> users;
    QList<AttendeeOrder::Entry> entries;
    for (int i = 0; i < n; ++i) {
        auto u = std::make_unique<User>();
        u->setUsername(QStringLiteral("u%1").arg(i));
        // Scatters the last names so that the input is not already sorted. 7919 is prime and
        // divides none of the sizes used, so each name occurs once: n = 64 gives 0, 47, 30 and so
        // on.
        u->setLastName(QStringLiteral("Name%1").arg((i * 7919) % n));
        u->setRole(i == 0 ? 2 : 1);
        AttendeeOrder::Entry e;
        e.user = u.get();
        // Different periods mix the sorting criteria: with 16 users, 0 and 9 get status 3, users
        // 0, 5, 10 and 15 get the permission, and 0 and 10 are publishing.
        e.status = (i % 9) == 0 ? 3 : 8;
        e.permission = (i % 5) == 0 ? QStringLiteral("video_audio") : QString();
        e.publishing = (i % 10) == 0;
        entries << e;
        users.push_back(std::move(u));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(AttendeeOrder::order(entries, true, QStringLiteral("u3"), false));
    // Gives Complexity() the size it needs to fit a growth curve over the runs.
    state.SetComplexityN(n);
}
// Runs with 16, 64, 256, 1024 and 4096 entries.
BENCHMARK(BM_AttendeeOrder)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

// Each iteration loads a new model from nothing, which is why the singleton is released at the end
// of every pass.
void BM_FirstReport(benchmark::State &state)
{
    const int n = int(state.range(0));
    GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
    for (auto _ : state) {
        AttendanceModel *model = AttendanceModel::getInstance();
        AttendanceEventLoader loader(model);
        int orderings = 0;
        // The handler refers to a counter local to this pass, so the model must be gone before the
        // pass ends.
        QObject::connect(model, &AttendanceModel::attendanceChanged, [&orderings] { ++orderings; });
        for (int i = 0; i < n; ++i) {
            const QString name = QStringLiteral("u%1").arg(i);
            OzoEvent info;
            loader.handleEvent(
                info.initByKey(QStringLiteral("user_info#") + name, QVariantMap{{QStringLiteral("username"), name},
                                                                                {QStringLiteral("lastName"), name},
                                                                                {QStringLiteral("role"), 1.0}}),
                -1, true);
            OzoEvent status;
            // The last argument is true while more of the report follows. Every user_info passes
            // true, and only the final status passes false: with n = 16, 15 statuses say more is
            // coming and the last closes the report.
            loader.handleEvent(status.initByKey(QStringLiteral("user_status#") + name, double(i % 8)), -1, i + 1 < n);
        }
        benchmark::DoNotOptimize(orderings);
        // Tearing down the model is not part of applying a report, so the clock stands still for
        // it.
        state.PauseTiming();
        AttendanceModel::releaseInstance();
        // No event loop runs here, so pending deleteLater calls have to be carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FirstReport)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

/// One participant's status change in a class that is already in: the change as the loader
/// applies it, and the ordered list the panel then reads.
void BM_LiveChange(benchmark::State &state)
{
    const int n = int(state.range(0));
    GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
    AttendanceModel *model = AttendanceModel::getInstance();
    {
        // The class is loaded as in BM_FirstReport, but untimed and with a loader that ends with
        // this block. The timed loop then works with a new loader on the filled model.
        AttendanceEventLoader loader(model);
        for (int i = 0; i < n; ++i) {
            const QString name = QStringLiteral("u%1").arg(i);
            OzoEvent info;
            loader.handleEvent(
                info.initByKey(QStringLiteral("user_info#") + name,
                               QVariantMap{{QStringLiteral("username"), name},
                                           {QStringLiteral("lastName"), QStringLiteral("Name%1").arg((i * 7919) % n)},
                                           {QStringLiteral("role"), 1.0}}),
                -1, true);
            OzoEvent status;
            loader.handleEvent(status.initByKey(QStringLiteral("user_status#") + name, double(i % 8)), -1, i + 1 < n);
        }
    }
    // Reads the list once so that work left over from loading is not charged to the first timed
    // change.
    benchmark::DoNotOptimize(model->userList());
    AttendanceEventLoader loader(model);
    int turn = 0;
    for (auto _ : state) {
        // 37 shares no factor with 100, 1000 or 4000, so every participant has a turn before one
        // repeats: n = 100 gives u0, u37, u74, u11. Passing false below makes each change a
        // finished report of its own.
        const QString name = QStringLiteral("u%1").arg((turn * 37) % n);
        OzoEvent status;
        loader.handleEvent(status.initByKey(QStringLiteral("user_status#") + name, double(turn % 8)), -1, false);
        benchmark::DoNotOptimize(model->userList());
        ++turn;
    }
    AttendanceModel::releaseInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_LiveChange)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Turns these log messages off, so that writing them does not count as model time.
    QLoggingCategory::setFilterRules(QStringLiteral("ozo.core.view.debug=false\nozo.core.view.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
