// Converts a 50-page PDF to slides at the board's size the way quilo-server does for an upload:
// the conversion servlet starts the job on its worker thread and every step comes back to the
// event loop as the document's progress object. Reports the time to the first slide, to the whole
// document, and how many page reports arrived.
#include "server/storage/Seed.h"
#include "server/storage/SharedObjectStore.h"
#include "server/web/ContentRepository.h"
#include "server/web/ContentServlets.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace ozo::server;

namespace {

// Goes into the request as the session code and, joined by an underscore, into the name of the
// progress object that the benchmark watches. If the two differed, no report would be recognised
// and the run would wait until its timeout.
const QString kSession = QStringLiteral("PHY101_1_1402-07-08-10-00");
const QString kFolder = QStringLiteral("/classes/PHY101_1");
constexpr int kPages = 50;

/// A lecture-like document: a title, a few lines of text and a drawing on every page.
void writePdf(const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    // At 72 dots per inch one unit is one point, so the coordinates below are points on a
    // landscape A4 page. It must be set before the painter starts.
    writer.setResolution(72);
    QPainter p(&writer);
    for (int i = 1; i <= kPages; ++i) {
        // The writer opens with its first page in place. Calling newPage for page 1 as well would
        // add an empty page, and the result would no longer be 50 of 50.
        if (i > 1)
            writer.newPage();
        p.setFont(QFont(QStringLiteral("Sans"), 28, QFont::Bold));
        p.drawText(QPointF(60, 80), QStringLiteral("Lecture slide %1").arg(i));
        p.setFont(QFont(QStringLiteral("Sans"), 14));
        for (int line = 0; line < 12; ++line)
            p.drawText(QPointF(60, 130 + line * 24),
                       QStringLiteral("Point %1.%2: the quick brown fox jumps over the lazy dog").arg(i).arg(line));
        // Steps the hue by 37 degrees per page, so neighbouring pages differ clearly: page 1 has
        // 37, page 2 has 74, page 10 has 10.
        p.setBrush(QColor::fromHsv((i * 37) % 360, 160, 220));
        p.drawEllipse(QRectF(560, 150, 200, 200));
        p.drawRect(QRectF(560, 380, 200, 120));
    }
}

// Prepares a temporary repository with one PDF, then converts it anew in each iteration. Writing
// the PDF is not measured, since the time is reported by hand.
void BM_ConvertFiftyPages(benchmark::State &state)
{
    QTemporaryDir dir;
    QString error;
    std::optional<Seed> seed = Seed::load(QStringLiteral(OZO_SOURCE_DIR "/server/seed/demo.json"), &error);
    if (!seed) {
        state.SkipWithError("no seed");
        return;
    }
    ContentRepository repository(dir.filePath(QStringLiteral("repo")), dir.filePath(QStringLiteral("rec")), *seed);
    repository.prepare(&error);
    // The same place on disk that the request names as kFolder plus "/contents"; the two have to
    // be changed together.
    const QString contents = QDir(repository.folder()).filePath(QStringLiteral("classes/PHY101_1/contents"));
    QDir().mkpath(contents);
    writePdf(QDir(contents).filePath(QStringLiteral("lecture.pdf")));
    // The name depends on the file and the mode, so "simple" here must match mode=simple in the
    // request body.
    const QString object = kSession + QStringLiteral("_") +
                           ContentServlets::progressObjectName(QStringLiteral("lecture.pdf"), QStringLiteral("simple"));

    double firstTotal = 0, wholeTotal = 0, pageReports = 0;
    int runs = 0;
    for (auto _ : state) {
        // A new store per pass starts without the progress object of the previous conversion.
        SharedObjectStore store;
        ContentServlets servlets(*seed, repository, store);
        QElapsedTimer clock;
        qint64 firstMs = -1, wholeMs = -1;
        int pages = 0;
        QEventLoop loop;
        QString last;
        // Called for every changed object of the store, so others are filtered out by name. The
        // first page report sets firstMs once, while each one raises the count.
        store.setChangeHandler([&](const StoredSharedObject &o) {
            if (o.name != object)
                return;
            const QString v = o.value(QStringLiteral("progress#")).toString();
            if (v.startsWith(QLatin1String("converting_to_swf#"))) {
                ++pages;
                if (firstMs < 0)
                    firstMs = clock.elapsed();
            }
            // An error ends the wait too; the value kept in last tells the outcomes apart after
            // the loop.
            if (v.startsWith(QLatin1String("finished#")) || v.startsWith(QLatin1String("error#"))) {
                wholeMs = clock.elapsed();
                last = v;
                loop.quit();
            }
        });
        HttpRequest request;
        request.method = "POST";
        request.target = "/Quilo/convert";
        request.headers = {{"content-type", "application/x-www-form-urlencoded"}};
        request.body = "filepath=" + QUrl::toPercentEncoding(kFolder + QStringLiteral("/contents/lecture.pdf")) +
                       "&mode=simple&sessioncode=" + QUrl::toPercentEncoding(kSession);
        // convert only starts the job. Its reports arrive through the event loop, so they are
        // handled once exec runs below.
        clock.start();
        servlets.convert(request, QStringLiteral("teacher"), false);
        // Ends the wait after two minutes, with last still empty. As loop is the timer's context,
        // a timer left over from a finished pass cannot fire on a destroyed loop.
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
        // Both placeholders take the page count, so only "finished#50/50" passes. An error, a
        // timeout or a smaller page count fails the benchmark.
        if (last != QStringLiteral("finished#%1/%1").arg(kPages)) {
            state.SkipWithError("the conversion did not finish");
            return;
        }
        // UseManualTime takes seconds, so 1500 ms is handed over as 1.5.
        state.SetIterationTime(wholeMs / 1000.0);
        firstTotal += firstMs;
        wholeTotal += wholeMs;
        pageReports += pages;
        ++runs;
    }
    // Averages over the completed passes.
    state.counters[std::string("first_slide_ms")] = firstTotal / runs;
    state.counters[std::string("whole_document_ms")] = wholeTotal / runs;
    state.counters[std::string("page_reports")] = pageReports / runs;
}
// The work happens on another thread, so the elapsed time is reported by hand. Three fixed
// iterations keep the library from choosing a count for such a slow job.
BENCHMARK(BM_ConvertFiftyPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen while the application object is constructed, so this has to
    // come first. Drawing text with QPainter needs a QGuiApplication.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
