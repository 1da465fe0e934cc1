#include "WhiteboardFixture.h"
#include "presenter/whiteboard/view/PageRenderer.h"
#include "presenter/whiteboard/vo/Circle.h"
#include "presenter/whiteboard/vo/Handshape.h"
#include "presenter/whiteboard/vo/Line.h"
#include "presenter/whiteboard/vo/Rectangle.h"
#include "presenter/whiteboard/vo/Text.h"

#include <QImage>
#include <QPainter>
#include <random>

namespace {

/// A page of mixed, overlapping shapes, some of whose boxes disagree with what they draw.
class Page
{
public:
    explicit Page(WhiteboardPageModel *page) : m_page(page), m_rng(11) {}

    std::shared_ptr<WhiteboardShape> make(int slot)
    {
        std::uniform_real_distribution<double> pos(-20, 820);
        std::uniform_real_distribution<double> size(2, 160);
        std::uniform_int_distribution<int> kind(0, 5);
        std::uniform_int_distribution<quint32> colour(0, 0xFFFFFF);
        const double x = pos(m_rng), y = pos(m_rng) * 0.75, w = size(m_rng), h = size(m_rng);
        std::shared_ptr<WhiteboardShape> s;
        switch (kind(m_rng)) {
        case 0: {
            auto l = std::make_shared<Line>();
            l->startx = x + w;
            l->starty = y;
            l->endx = x;
            l->endy = y + h;
            l->lineWidth = size(m_rng) / 8; // up to 20 wide
            l->lineColor = colour(m_rng);
            l->lineAlpha = 0.6;
            s = l;
            break;
        }
        case 1:
        case 2: {
            std::shared_ptr<Rectangle> r = kind(m_rng) % 2 ? std::make_shared<Rectangle>() : std::make_shared<Circle>();
            r->startx = x;
            r->starty = y + h;
            r->endx = x + w;
            r->endy = y;
            r->lineWidth = 3;
            r->lineColor = colour(m_rng);
            r->fillColor = slot % 3 ? colour(m_rng) : WhiteboardShape::NO_COLOR;
            s = r;
            break;
        }
        case 3: {
            auto hand = std::make_shared<Handshape>();
            hand->lineWidth = 6;
            hand->lineColor = colour(m_rng);
            hand->lineAlpha = 0.5;
            const int points = slot % 4 == 0 ? 2 : 30;
            for (int i = 0; i < points; ++i)
                hand->points.emplace_back(x + i * w / 30, y + (i % 5) * h / 5);
            // A record whose box holds only the first point.
            hand->posStartX = hand->posEndX = x;
            hand->posStartY = hand->posEndY = y;
            s = hand;
            break;
        }
        default: {
            auto t = std::make_shared<Text>();
            t->startx = x;
            t->starty = y;
            t->endx = x + w;
            t->endy = y + h;
            t->isFinal = true;
            t->text = QStringLiteral("<TextFlow><p><span fontSize=\"14\">متن %1 text</span></p></TextFlow>").arg(slot);
            s = t;
            break;
        }
        }
        if (s->posStartX == std::numeric_limits<double>::max()) {
            s->posStartX = x;
            s->posStartY = y;
            s->posEndX = x + w;
            s->posEndY = y + h;
        }
        s->index = slot;
        s->id = slot + 1;
        return s;
    }

    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            m_page->registerShape(make(i));
    }

private:
    WhiteboardPageModel *m_page;
    std::mt19937 m_rng;
};

QImage reference(const WhiteboardPageModel *page, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    PageRenderer::renderWhole(page, image);
    return image;
}

} // namespace

/// The page image mended shape by shape is the image of a whole redraw, pixel for pixel, and the
/// whole page is drawn once.
class tst_PageRenderer : public QObject
{
    Q_OBJECT
    std::unique_ptr<WhiteboardFixture> f;

private Q_SLOTS:
    void cleanup() { f.reset(); }

    void mendedImageEqualsAWholeRedraw_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("overdraws");
        const QList<QPair<const char *, QSize>> sizes{
            {"board", QSize(800, 600)}, {"wide window", QSize(1280, 720)}, {"small", QSize(333, 250)}};
        for (const auto &[name, size] : sizes) {
            QTest::addRow("add on top, %s", name) << u"add"_s << size << 1;
            // Whether a lower slot is drawn over or its region redrawn depends on what lies above it.
            QTest::addRow("add into a lower slot, %s", name) << u"add below"_s << size << -1;
            QTest::addRow("change, %s", name) << u"change"_s << size << 0;
            QTest::addRow("delete by a report, %s", name) << u"delete"_s << size << 0;
            QTest::addRow("erase in place, %s", name) << u"erase"_s << size << 0;
            QTest::addRow("echo of the same record, %s", name) << u"echo"_s << size << -2;
        }
    }
    void mendedImageEqualsAWholeRedraw()
    {
        QFETCH(QString, change);
        QFETCH(QSize, pixels);
        QFETCH(int, overdraws);
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardPageModel *page = f->tab(0)->getPage(1);
        Page shapes(page);
        shapes.fill(300);
        // Holes low in the list, as lost writes leave them.
        for (int slot = 40; slot < 52; ++slot)
            page->shapes()[size_t(slot)].reset();

        PageRenderer renderer;
        renderer.setPage(page);
        renderer.setSize(pixels);
        QImage frame(pixels, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&frame);
            renderer.paint(p);
        }
        QCOMPARE(renderer.image(), reference(page, pixels));
        QObject::connect(page, &WhiteboardPageModel::shapeRegistered, page, [&](int slot, const QRectF &before) {
            renderer.shapeChanged(*page->shapes()[size_t(slot)], before);
        });

        for (int round = 0; round < 8; ++round) {
            if (change == u"add") {
                page->registerShape(shapes.make(page->shapesLength()));
            } else if (change == u"add below") {
                page->registerShape(shapes.make(40 + round));
            } else if (change == u"change") {
                page->registerShape(shapes.make(13 * round + 7));
            } else if (change == u"delete") {
                auto s = shapes.make(13 * round + 7);
                s->deleted = true;
                page->registerShape(s);
            } else if (change == u"echo") {
                const std::shared_ptr<WhiteboardShape> &s = page->shapes()[size_t(17 * round + 3)];
                std::shared_ptr<WhiteboardShape> copy = WhiteboardShape::fromRecord(s->toRecord());
                copy->id = s->id + 1000; // what no drawing reads may differ
                page->registerShape(copy);
            } else {
                const std::shared_ptr<WhiteboardShape> &s = page->shapes()[size_t(17 * round + 3)];
                const QRectF before = s->reach();
                s->deleted = true;
                renderer.shapeChanged(*s, before);
            }
            QCOMPARE(renderer.image(), reference(page, pixels));
        }
        QCOMPARE(renderer.fullRenders(), 1);
        // A shape wholly off the image changes no pixel and is neither drawn over nor redrawn.
        if (overdraws == 1) {
            QVERIFY(renderer.overdraws() >= 6);
            QCOMPARE(renderer.regionRenders(), 0);
        } else if (overdraws == -2) {
            QCOMPARE(renderer.overdraws(), 0);
            QCOMPARE(renderer.regionRenders(), 0);
        } else if (overdraws == 0) {
            QCOMPARE(renderer.overdraws(), 0);
            QVERIFY(renderer.regionRenders() >= 6);
        }
    }

    void aShapeCoveredByALaterOneIsRedrawnUnderIt()
    {
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardPageModel *page = f->tab(0)->getPage(1);
        const auto rect = [](int slot, quint32 fill) {
            auto r = std::make_shared<Rectangle>();
            r->startx = r->posStartX = 100;
            r->starty = r->posStartY = 100;
            r->endx = r->posEndX = 300;
            r->endy = r->posEndY = 300;
            r->lineColor = 0;
            r->fillColor = fill;
            r->index = slot;
            return r;
        };
        page->registerShape(rect(1, 0x0000FF));
        PageRenderer renderer;
        renderer.setPage(page);
        renderer.setSize(QSize(800, 600));
        QImage frame(800, 600, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&frame);
            renderer.paint(p);
        }
        // Slot 0 arrives late, under the blue square: the square stays on top.
        page->registerShape(rect(0, 0xFF0000));
        const QRect damage = renderer.shapeChanged(*page->shapes()[0], QRectF());
        QVERIFY(damage.contains(QPoint(200, 200)));
        QCOMPARE(renderer.image().pixel(200, 200), qRgb(0, 0, 255));
        QCOMPARE(renderer.image(), reference(page, QSize(800, 600)));
        QCOMPARE(renderer.overdraws(), 0);
    }
};

QTEST_MAIN(tst_PageRenderer)
#include "tst_PageRenderer.moc"
