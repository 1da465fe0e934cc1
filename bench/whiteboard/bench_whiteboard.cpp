// The whiteboard's figures over a page of 10 000 mixed shapes (freehand strokes of 50 points):
// applying its first report, repainting the board at 1280x720 with the software renderer, and
// one shape change received to repainted: the whole frame copied, and as the panel repaints, only
// the dirty rectangle, for a moved, echoed, added and erased shape; and the renderer's first draw
// of the page. --shapes=N sets the page's size (1000, 10000, 50000).
#include "core/eventmanager/IEventLoader.h"
#include "core/eventmanager/SharedPropertyManager.h"
#include "core/model/GlobalModel.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"
#include "presenter/whiteboard/view/PageRenderer.h"
#include "presenter/whiteboard/vo/WhiteboardShape.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

int kShapes = 10000;
/// The shapes the change benchmarks move and erase, in the middle of the page.
int movedSlot()
{
    return kShapes * 4242 / 10000;
}

QVariantMap record(int index, std::mt19937 &rng)
{
    std::uniform_real_distribution<double> pos(0, 800);
    const int type = index % 6 == 5 ? 5 : 1 + index % 4; // lines, rectangles, ellipses, strokes, texts
    const double x = pos(rng), y = pos(rng) * 0.75;
    QVariantMap r{{QStringLiteral("type"), type},
                  {QStringLiteral("index"), index},
                  {QStringLiteral("id"), index + 1},
                  {QStringLiteral("startx"), x},
                  {QStringLiteral("starty"), y},
                  {QStringLiteral("endx"), x + 40},
                  {QStringLiteral("endy"), y + 30},
                  {QStringLiteral("posStartX"), x},
                  {QStringLiteral("posStartY"), y},
                  {QStringLiteral("posEndX"), x + 40},
                  {QStringLiteral("posEndY"), y + 30},
                  {QStringLiteral("lineWidth"), 2},
                  {QStringLiteral("lineColor"), double(index * 7919 % 0xFFFFFF)},
                  {QStringLiteral("fillColor"), index % 3 ? 4294967295.0 : 16777000.0},
                  {QStringLiteral("lineAlpha"), 1}};
    if (type == 4) {
        QVariantList points;
        for (int i = 0; i < 50; ++i)
            points.append(QVariantMap{{QStringLiteral("x"), x + i}, {QStringLiteral("y"), y + (i % 7)}});
        r.insert(QStringLiteral("points"), points);
    }
    if (type == 5) {
        r.insert(QStringLiteral("isFinal"), true);
        r.insert(QStringLiteral("text"), QStringLiteral("<TextFlow><p><span>note</span></p></TextFlow>"));
    }
    return r;
}

struct Board
{
    WhiteboardModel *tab = nullptr;
    std::vector<OzoEvent> report;

    Board()
    {
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
        WhiteboardModel::install();
        tab = new WhiteboardModel(0);
        std::mt19937 rng(7);
        for (int i = 0; i < kShapes; ++i) {
            OzoEvent e;
            e.initByKey(QStringLiteral("shape#0,1,%1").arg(i), record(i, rng));
            report.push_back(e);
        }
    }
    WhiteboardPageModel *freshPage(int number) { return tab->getPage(number); }
    static void apply(WhiteboardPageModel *page, const std::vector<OzoEvent> &events)
    {
        IEventLoader *loader = page->sharedPropertyManager()->changeHandler();
        for (const OzoEvent &e : events)
            loader->handleEvent(e, -1, true);
    }
    static void paint(const WhiteboardPageModel *page, QImage &image, bool aa = true, int skipType = 99)
    {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, aa);
        p.scale(image.width() / 800.0, image.height() / 600.0);
        for (const auto &s : page->shapes())
            if (s && int(s->type) != skipType)
                s->draw(p);
    }
};

Board &board()
{
    static Board b;
    return b;
}

void BM_ApplyFirstReport(benchmark::State &state)
{
    int number = 100;
    for (auto _ : state) {
        state.PauseTiming();
        WhiteboardPageModel *page = board().freshPage(++number);
        state.ResumeTiming();
        Board::apply(page, board().report);
        benchmark::DoNotOptimize(page->shapesLength());
    }
}
BENCHMARK(BM_ApplyFirstReport)->Unit(benchmark::kMillisecond);

WhiteboardPageModel *fullPage()
{
    WhiteboardPageModel *page = board().freshPage(1);
    if (page->shapesLength() == 0)
        Board::apply(page, board().report);
    return page;
}

// Drawing all 10 000 shapes from nothing: once per page, size or reset.
void BM_RenderWholePage(benchmark::State &state)
{
    WhiteboardPageModel *page = fullPage();
    QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        Board::paint(page, image);
}
BENCHMARK(BM_RenderWholePage)->Unit(benchmark::kMillisecond);

// A repaint of the board as the panel does it: the page image drawn onto the frame.
void BM_RepaintBoard(benchmark::State &state)
{
    PageRenderer renderer;
    renderer.setPage(fullPage());
    renderer.setSize(QSize(1280, 720));
    QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&frame);
        renderer.paint(p);
    }
    for (auto _ : state) {
        frame.fill(Qt::white);
        QPainter p(&frame);
        renderer.paint(p);
    }
}
BENCHMARK(BM_RepaintBoard)->Unit(benchmark::kMillisecond);

// One rewritten shape of the 10 000 arrives: applied, the page image mended, the board repainted.
void BM_ShapeChangeToRepaintedFullPage(benchmark::State &state)
{
    WhiteboardPageModel *page = fullPage();
    PageRenderer renderer;
    renderer.setPage(page);
    renderer.setSize(QSize(1280, 720));
    QObject::connect(page, &WhiteboardPageModel::shapeRegistered, page,
                     [&renderer, page](int slot, const QRectF &before) {
                         renderer.shapeChanged(*page->shapes()[size_t(slot)], before);
                     });
    QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&frame);
        renderer.paint(p);
    }
    const std::vector<OzoEvent> one{board().report[size_t(movedSlot())]};
    for (auto _ : state) {
        Board::apply(page, one);
        frame.fill(Qt::white);
        QPainter p(&frame);
        renderer.paint(p);
    }
    QObject::disconnect(page, &WhiteboardPageModel::shapeRegistered, page, nullptr);
}
BENCHMARK(BM_ShapeChangeToRepaintedFullPage)->Unit(benchmark::kMillisecond);

// The same on a lesson-sized page of 200 shapes.
void BM_ShapeChangeToRepaintedLessonPage(benchmark::State &state)
{
    WhiteboardPageModel *page = board().freshPage(3);
    std::vector<OzoEvent> first(board().report.begin(), board().report.begin() + 200);
    Board::apply(page, first);
    PageRenderer renderer;
    renderer.setPage(page);
    renderer.setSize(QSize(1280, 720));
    QObject::connect(page, &WhiteboardPageModel::shapeRegistered, page,
                     [&renderer, page](int slot, const QRectF &before) {
                         renderer.shapeChanged(*page->shapes()[size_t(slot)], before);
                     });
    QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&frame);
        renderer.paint(p);
    }
    const std::vector<OzoEvent> one{first[42]};
    for (auto _ : state) {
        Board::apply(page, one);
        frame.fill(Qt::white);
        QPainter p(&frame);
        renderer.paint(p);
    }
    QObject::disconnect(page, &WhiteboardPageModel::shapeRegistered, page, nullptr);
}
BENCHMARK(BM_ShapeChangeToRepaintedLessonPage)->Unit(benchmark::kMillisecond);

// The renderer's first draw of the page, as a late joiner's or a page change's panel makes it,
// and the memory the shapes' pictures take.
void BM_FirstDraw(benchmark::State &state)
{
    WhiteboardPageModel *page = fullPage();
    QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
    double pictures = 0;
    for (auto _ : state) {
        PageRenderer renderer;
        renderer.setPage(page);
        renderer.setSize(frame.size());
        renderer.setTextsInEditors(true);
        QPainter p(&frame);
        renderer.paint(p);
        pictures = renderer.pictureBytes() / 1048576.0;
    }
    // What the shapes' pictures keep while the page is shown.
    state.counters["pictures_mib"] = pictures;
}
BENCHMARK(BM_FirstDraw)->Unit(benchmark::kMillisecond);

// The same draw as the board makes it, aside: from the first paint to the picture landed, while
// the GUI thread waits for a timer every 4 ms as it waits for input and frames. gui_block_ms is
// the longest the loop went without a turn past the timer's due time.
void BM_FirstDrawAside(benchmark::State &state)
{
    WhiteboardPageModel *page = fullPage();
    QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
    double longest = 0;
    for (auto _ : state) {
        PageRenderer renderer;
        QEventLoop loop;
        renderer.drawAside([&loop] { loop.quit(); });
        renderer.setPage(page);
        renderer.setSize(frame.size());
        renderer.setTextsInEditors(true);
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer tick;
        tick.setInterval(4);
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, (now - last) / 1e6 - 4);
            last = now;
        });
        clock.start();
        {
            QPainter p(&frame);
            renderer.paint(p); // starts the draw
        }
        longest = std::max(longest, clock.nsecsElapsed() / 1e6);
        last = clock.nsecsElapsed();
        tick.start();
        if (renderer.drawing())
            loop.exec();
        QPainter p(&frame);
        renderer.paint(p);
    }
    state.counters["gui_block_ms"] = longest;
}
BENCHMARK(BM_FirstDrawAside)->Unit(benchmark::kMillisecond)->UseRealTime();

// The panel as it repaints: the scene graph clears and repaints only the rectangle the change
// marked dirty, and the page image is copied there. In the program the text boxes' editors show
// their texts and the page image keeps their outlines (the argument 1); 0 paints the texts too.
struct LivePanel
{
    WhiteboardPageModel *page;
    PageRenderer renderer;
    QImage frame{1280, 720, QImage::Format_ARGB32_Premultiplied};
    QRect dirty;

    LivePanel(WhiteboardPageModel *shown, bool textsInEditors) : page(shown)
    {
        renderer.setPage(page);
        renderer.setSize(QSize(1280, 720));
        renderer.setTextsInEditors(textsInEditors);
        QObject::connect(page, &WhiteboardPageModel::shapeRegistered, page, [this](int slot, const QRectF &before) {
            dirty = dirty.united(renderer.shapeChanged(*page->shapes()[size_t(slot)], before));
        });
        frame.fill(Qt::white);
        QPainter p(&frame);
        renderer.paint(p);
    }
    ~LivePanel() { QObject::disconnect(page, &WhiteboardPageModel::shapeRegistered, page, nullptr); }
    void repaint()
    {
        if (dirty.isEmpty())
            return;
        QPainter p(&frame);
        p.setClipRect(dirty);
        p.fillRect(dirty, Qt::white);
        renderer.paint(p, dirty);
        dirty = QRect();
    }
};

OzoEvent variant(int index, const QVariantMap &changes)
{
    QVariantMap r = board().report[size_t(index)].value().toMap();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        r.insert(it.key(), it.value());
    OzoEvent e;
    e.initByKey(board().report[size_t(index)].key(), r);
    return e;
}

// One of the 10 000 is moved by a few units, back and forth, and repainted as the panel does.
void BM_ShapeChangeToRepaintedDirtyRect(benchmark::State &state)
{
    LivePanel panel(fullPage(), state.range(0));
    const QVariantMap r = board().report[size_t(movedSlot())].value().toMap();
    const double x = r.value(QStringLiteral("startx")).toDouble();
    const std::vector<OzoEvent> moves{
        variant(movedSlot(), {{QStringLiteral("startx"), x + 6}, {QStringLiteral("endx"), x + 46}}),
        board().report[size_t(movedSlot())]};
    int i = 0;
    for (auto _ : state) {
        Board::apply(panel.page, {moves[size_t(i++ % 2)]});
        panel.repaint();
    }
}
BENCHMARK(BM_ShapeChangeToRepaintedDirtyRect)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The server echoes a shape as it was: nothing to draw.
void BM_ShapeEchoToRepaintedDirtyRect(benchmark::State &state)
{
    LivePanel panel(fullPage(), true);
    const std::vector<OzoEvent> one{board().report[size_t(movedSlot())]};
    for (auto _ : state) {
        Board::apply(panel.page, one);
        panel.repaint();
    }
}
BENCHMARK(BM_ShapeEchoToRepaintedDirtyRect)->Unit(benchmark::kMillisecond);

// One new shape arrives on top of the 10 000.
void BM_ShapeAddedToRepaintedDirtyRect(benchmark::State &state)
{
    WhiteboardPageModel *page = board().freshPage(5);
    if (page->shapesLength() == 0)
        Board::apply(page, board().report);
    LivePanel panel(page, true);
    std::mt19937 rng(3);
    int slot = kShapes;
    for (auto _ : state) {
        state.PauseTiming();
        OzoEvent added;
        added.initByKey(QStringLiteral("shape#0,5,%1").arg(slot), record(slot, rng));
        ++slot;
        const std::vector<OzoEvent> one{added};
        state.ResumeTiming();
        Board::apply(page, one);
        panel.repaint();
    }
}
BENCHMARK(BM_ShapeAddedToRepaintedDirtyRect)->Unit(benchmark::kMillisecond)->Iterations(3000);

// One of the 10 000 is erased (and, every other time, written back).
void BM_ShapeErasedToRepaintedDirtyRect(benchmark::State &state)
{
    LivePanel panel(fullPage(), state.range(0));
    const std::vector<OzoEvent> erase{
        variant(movedSlot() + 1, {{QStringLiteral("deleted"), true}, {QStringLiteral("updated"), true}}),
        variant(movedSlot() + 1, {{QStringLiteral("deleted"), false}, {QStringLiteral("updated"), true}})};
    int i = 0;
    for (auto _ : state) {
        Board::apply(panel.page, {erase[size_t(i++ % 2)]});
        panel.repaint();
    }
}
BENCHMARK(BM_ShapeErasedToRepaintedDirtyRect)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--shapes=", 9) == 0) {
            kShapes = std::max(2, std::atoi(argv[i] + 9));
            std::printf("shapes on the page: %d\n", kShapes);
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
