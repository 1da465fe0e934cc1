/*
 * Checks PageRenderer by comparing images: a page model is filled with shapes, and the picture the
 * renderer keeps or tiles must equal a fresh renderWhole of the same model. The helpers build the
 * shapes, either pseudo-random ones from a fixed seed or a few that span the page, and put them in
 * numbered slots. The tests of mending keep one order: fill the page, set page and size, paint
 * once so that a picture exists or is under way, then change shapes and hand the changes to
 * shapeChanged. The counters fullRenders, regionRenders and overdraws then show by which route the
 * picture was brought up to date.
 */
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
    // The fixed seed makes a run repeatable. The generator's state moves on with each shape made,
    // so what a slot gets depends on how many shapes this object made before it, not on the slot
    // number alone.
    explicit Page(WhiteboardPageModel *page) : m_page(page), m_rng(11) {}

    // Builds a new shape for a slot without registering it. Kind, place and size come from the
    // generator; the slot decides the fill, the number of stroke points and the text. A second
    // call for the same slot gives a different shape, which is how the tests replace one.
    std::shared_ptr<WhiteboardShape> make(int slot)
    {
        std::uniform_real_distribution<double> pos(-20, 820);
        std::uniform_real_distribution<double> size(2, 160);
        std::uniform_int_distribution<int> kind(0, 5);
        std::uniform_int_distribution<quint32> colour(0, 0xFFFFFF);
        // The declarators are evaluated left to right, so the four draws have a fixed order. On
        // the 800 by 600 page x runs from -20 to 820 and y from -15 to 615, so some shapes hang
        // over an edge or lie beyond it.
        const double x = pos(m_rng), y = pos(m_rng) * 0.75, w = size(m_rng), h = size(m_rng);
        std::shared_ptr<WhiteboardShape> s;
        switch (kind(m_rng)) {
        case 0: {
            auto l = std::make_shared<Line>();
            // Runs from upper right to lower left, so startx is greater than endx and code that
            // takes the start as the left end would go wrong.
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
            // A second draw from the same distribution, independent of the one that chose the
            // case: odd gives a Rectangle, even a Circle.
            std::shared_ptr<Rectangle> r = kind(m_rng) % 2 ? std::make_shared<Rectangle>() : std::make_shared<Circle>();
            r->startx = x;
            // The start corner is the lower one, so the height from start to end is negative.
            r->starty = y + h;
            r->endx = x + w;
            r->endy = y;
            r->lineWidth = 3;
            r->lineColor = colour(m_rng);
            // Slots 0, 3, 6 and so on stay unfilled. They also skip one draw of the generator,
            // which shifts the values of the shapes made after them.
            r->fillColor = slot % 3 ? colour(m_rng) : WhiteboardShape::NO_COLOR;
            s = r;
            break;
        }
        case 3: {
            auto hand = std::make_shared<Handshape>();
            hand->lineWidth = 6;
            hand->lineColor = colour(m_rng);
            hand->lineAlpha = 0.5;
            // Slots divisible by four get a stroke of two points, a short dash from x to x + w /
            // 30. The others get 30 points in a sawtooth: y climbs in steps of h / 5 to 0.8 h,
            // then falls back to the start.
            const int points = slot % 4 == 0 ? 2 : 30;
            for (int i = 0; i < points; ++i)
                hand->points.emplace_back(x + i * w / 30, y + (i % 5) * h / 5);
            // A record whose box holds only the first point.
            hand->posStartX = hand->posEndX = x;
            // With w = 60 and 30 points the stroke reaches 58 units to the right of this box, so a
            // renderer that trusted the box would leave parts of the stroke unmended.
            hand->posStartY = hand->posEndY = y;
            s = hand;
            break;
        }
        // Kinds 4 and 5 both land here, so about a third of the shapes are texts.
        default: {
            auto t = std::make_shared<Text>();
            t->startx = x;
            t->starty = y;
            t->endx = x + w;
            t->endy = y + h;
            t->isFinal = true;
            // Mixes right-to-left and left-to-right words, and the slot number makes the text of
            // each slot differ.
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
        // The index tells registerShape which slot the shape goes to, since the call is given
        // nothing but the shape.
        s->index = slot;
        s->id = slot + 1;
        return s;
    }

    // Fills slots 0 to count - 1 in order. Shapes made afterwards with the same object continue
    // the random sequence.
    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            m_page->registerShape(make(i));
    }

private:
    WhiteboardPageModel *m_page;
    std::mt19937 m_rng;
};

// The expected picture, drawn from the model as it stands at the moment of the call, so it must be
// taken after the change under test. QImage leaves new pixels uninitialised, so comparisons rely
// on renderWhole setting them all. The format matters too: images of different formats compare
// unequal.
QImage reference(const WhiteboardPageModel *page, const QSize &size, bool textsInEditors = false)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    PageRenderer::renderWhole(page, image, nullptr, textsInEditors);
    return image;
}

/// Shapes that reach over many cells of the grid and past the page's edges.
std::shared_ptr<WhiteboardShape> spanning(const QString &kind, int slot)
{
    // A kind that matches no name below gives a text box.
    std::shared_ptr<WhiteboardShape> s;
    if (kind == u"line") {
        auto l = std::make_shared<Line>();
        l->startx = -30;
        l->starty = 10;
        l->endx = 830;
        l->endy = 590;
        l->lineWidth = 9;
        l->lineColor = 0x208040;
        l->lineAlpha = 0.7;
        s = l;
    } else if (kind == u"rectangle" || kind == u"ellipse") {
        std::shared_ptr<Rectangle> r = kind == u"ellipse" ? std::make_shared<Circle>() : std::make_shared<Rectangle>();
        r->startx = 50;
        // Start lies below end here as well, 500 against 80.
        r->starty = 500;
        r->endx = 760;
        r->endy = 80;
        r->lineWidth = 7;
        r->lineColor = 0x3040A0;
        r->fillColor = 0xE0C020;
        s = r;
    } else if (kind == u"stroke") {
        auto hand = std::make_shared<Handshape>();
        hand->lineWidth = 12;
        hand->lineColor = 0xA02020;
        hand->lineAlpha = 0.6;
        // 41 points from x = 20 to x = 780, alternating between y = 560 and y = 40, so the zigzag
        // crosses nearly the whole page in both directions.
        for (int i = 0; i <= 40; ++i)
            hand->addPoint(20 + i * 19, i % 2 ? 40 : 560);
        s = hand;
    } else {
        auto t = std::make_shared<Text>();
        t->startx = 30;
        t->starty = 30;
        t->endx = 770;
        t->endy = 570;
        t->isFinal = true;
        t->text =
            QStringLiteral("<TextFlow><p><span fontSize=\"40\">متن بزرگ long text over the page</span></p></TextFlow>");
        s = t;
    }
    // The fallback box is the whole page, larger than, for example, the rectangle from 50 to 760.
    if (s->posStartX == std::numeric_limits<double>::max()) {
        s->posStartX = 0;
        s->posStartY = 0;
        s->posEndX = 800;
        s->posEndY = 600;
    }
    s->index = slot;
    s->id = slot + 1;
    return s;
}

/// Fills a page with "mixed" shapes, with the "spanning" ones (", no text": without the text box),
/// or leaves it empty.
void fillWith(WhiteboardPageModel *page, const QString &shapes)
{
    // A name that matches neither branch, such as "none", registers nothing.
    if (shapes == u"mixed") {
        // A new Page starts from the seed again, so "mixed" gives the same 400 shapes in each test
        // row.
        Page(page).fill(400);
    } else if (shapes.startsWith(u"spanning")) {
        int slot = 0;
        // The order is the stacking order, with the rectangle lowest. The slot advances only for a
        // registered shape, so without the text the stroke takes slot 2 and the ellipse slot 3,
        // leaving no hole.
        for (const QString &kind : {u"rectangle"_s, u"line"_s, u"text"_s, u"stroke"_s, u"ellipse"_s})
            if (kind != u"text" || !shapes.endsWith(u"no text"))
                page->registerShape(spanning(kind, slot++));
    }
}

} // namespace

/// The page image mended shape by shape is the image of a whole redraw, pixel for pixel, and the
/// whole page is drawn once.
class tst_PageRenderer : public QObject
{
    Q_OBJECT
    std::unique_ptr<WhiteboardFixture> f;

private Q_SLOTS:
    // QtTest calls this after each data row. The renderers are locals of the test functions, so
    // they are gone before the fixture and its page are destroyed.
    void cleanup() { f.reset(); }

    void mendedImageEqualsAWholeRedraw_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QSize>("pixels");
        // A code for the expected route, not a count: 1 means drawn over on top, 0 means regions
        // redrawn, -2 means neither, and -1 leaves the route unchecked.
        QTest::addColumn<int>("overdraws");
        // The page is 800 by 600 units, so these sizes scale it by 1, by 1.6 across and 1.2 down,
        // and by roughly 0.416, which puts shape edges between pixels.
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

        // The first paint happens before the signal is connected and before the page changes. It
        // accounts for the one full render expected at the end.
        PageRenderer renderer;
        renderer.setPage(page);
        renderer.setSize(pixels);
        QImage frame(pixels, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&frame);
            renderer.paint(p);
        }
        QCOMPARE(renderer.image(), reference(page, pixels));
        // Passes each registration on as the shape now in the slot, together with the area its
        // previous content covered. The page is the context object, so the connection ends with
        // it.
        QObject::connect(page, &WhiteboardPageModel::shapeRegistered, page, [&](int slot, const QRectF &before) {
            renderer.shapeChanged(*page->shapes()[size_t(slot)], before);
        });

        // Comparing after each round shows the first change that leaves a wrong pixel, before
        // later changes can paint over it.
        for (int round = 0; round < 8; ++round) {
            if (change == u"add") {
                page->registerShape(shapes.make(page->shapesLength()));
            } else if (change == u"add below") {
                // Slots 40 to 47, all emptied above, so each shape arrives beneath some 250
                // others.
                page->registerShape(shapes.make(40 + round));
            } else if (change == u"change") {
                // Slots 7, 20, 33, 46 and so on up to 98. Slot 46 is one of the holes, so that
                // round puts a shape where there was none.
                page->registerShape(shapes.make(13 * round + 7));
            } else if (change == u"delete") {
                // The deleted shape has its own random geometry, unrelated to the one it replaces,
                // so the area to mend has to come from the signal's second argument.
                auto s = shapes.make(13 * round + 7);
                s->deleted = true;
                page->registerShape(s);
            } else if (change == u"echo") {
                // Slots 3, 20, 37, 54 and so on up to 122. The steps jump over the holes at 40 to
                // 51, so the pointer is not null; another step or offset would need the same
                // check. The erase branch uses the same slots.
                const std::shared_ptr<WhiteboardShape> &s = page->shapes()[size_t(17 * round + 3)];
                std::shared_ptr<WhiteboardShape> copy = WhiteboardShape::fromRecord(s->toRecord());
                copy->id = s->id + 1000; // what no drawing reads may differ
                page->registerShape(copy);
            } else {
                const std::shared_ptr<WhiteboardShape> &s = page->shapes()[size_t(17 * round + 3)];
                // The reach is taken while the shape still counts as drawn. Nothing is registered
                // here, so no signal fires and the renderer has to be told by hand.
                const QRectF before = s->reach();
                s->deleted = true;
                renderer.shapeChanged(*s, before);
            }
            QCOMPARE(renderer.image(), reference(page, pixels));
        }
        QCOMPARE(renderer.fullRenders(), 1);
        // A shape wholly off the image changes no pixel and is neither drawn over nor redrawn.
        if (overdraws == 1) {
            // Six of eight rounds leaves room for two shapes that fall off the image.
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

    void tiledDrawEqualsAWholeDraw_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSize>("tile");
        QTest::addColumn<QString>("shapes");
        QTest::addColumn<bool>("textsInEditors");
        // Neither 48 by 48 nor 97 by 61 divides the 800 by 600 image evenly: 16 columns of 48
        // leave 32 pixels, 8 columns of 97 leave 24. The last two entries are taller or larger
        // than the images they are used on.
        const QList<QPair<const char *, QSize>> tiles{
            {"the board's tiles", QSize(PageRenderer::kTileWidth, PageRenderer::kTileHeight)},
            {"small squares", QSize(48, 48)},
            {"odd tiles", QSize(97, 61)},
            {"columns", QSize(13, 2000)},
            {"one tile", QSize(4000, 4000)}};
        for (const auto &[name, tile] : tiles) {
            QTest::addRow("mixed, %s", name) << QSize(800, 600) << tile << u"mixed"_s << false;
            QTest::addRow("spanning the page, %s", name) << QSize(333, 250) << tile << u"spanning"_s << false;
        }
        QTest::addRow("mixed, outlines under editors")
            << QSize(1280, 720) << QSize(PageRenderer::kTileWidth, PageRenderer::kTileHeight) << u"mixed"_s << true;
        QTest::addRow("mixed, outlines under editors, odd tiles")
            << QSize(1280, 720) << QSize(97, 61) << u"mixed"_s << true;
        QTest::addRow("an empty page") << QSize(800, 600) << QSize(64, 64) << u"none"_s << false;
        // (Without the text box: at a hundredfold stretch the font engines of two threads need not
        // lay the same glyph outlines.)
        QTest::addRow("spanning a strip wider than a run")
            << QSize(90000, 30) << QSize(PageRenderer::kTileWidth, PageRenderer::kTileHeight) << u"spanning, no text"_s
            << false;
    }
    void tiledDrawEqualsAWholeDraw()
    {
        QFETCH(QSize, pixels);
        QFETCH(QSize, tile);
        QFETCH(QString, shapes);
        QFETCH(bool, textsInEditors);
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardPageModel *page = f->tab(0)->getPage(1);
        fillWith(page, shapes);
        QImage tiled(pixels, QImage::Format_ARGB32_Premultiplied);
        PageRenderer::renderTiled(page, tiled, tile, nullptr, textsInEditors);
        const QImage whole = reference(page, pixels, textsInEditors);
        QCOMPARE(tiled, whole);
        // Cleared explicitly because new image memory is undefined. For "none" the check below
        // also proves that an empty page comes out fully transparent.
        QImage blank(pixels, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        QCOMPARE(whole == blank, shapes == u"none"); // equal, and not because nothing was drawn
    }

    /// The page laid together from the shapes' pictures is the page the shapes paint when drawn
    /// straight onto it, give or take the rounding of laying one premultiplied pixel over another.
    void picturesLookLikeTheShapesDrawnStraight_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QString>("shapes");
        QTest::addRow("mixed, board") << QSize(800, 600) << u"mixed"_s;
        QTest::addRow("mixed, wide window") << QSize(1280, 720) << u"mixed"_s;
        QTest::addRow("spanning the page, small") << QSize(333, 250) << u"spanning"_s;
        // Rows longer than the longest run a picture writes at once.
        QTest::addRow("spanning the page, a strip wider than a run") << QSize(90000, 30) << u"spanning"_s;
    }
    // Paints the shapes in slot order with a plain QPainter, independently of PageRenderer, and
    // compares channel by channel. This catches errors that renderWhole and the mended picture
    // would share, which the other tests cannot see.
    void picturesLookLikeTheShapesDrawnStraight()
    {
        QFETCH(QSize, pixels);
        QFETCH(QString, shapes);
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardPageModel *page = f->tab(0)->getPage(1);
        fillWith(page, shapes);
        QImage straight(pixels, QImage::Format_ARGB32_Premultiplied);
        straight.fill(Qt::transparent);
        {
            QPainter p(&straight);
            p.setRenderHint(QPainter::Antialiasing);
            // Maps page units to pixels: at 1280 by 720 the page's centre (400, 300) lands on
            // pixel (640, 360).
            p.scale(pixels.width() / 800.0, pixels.height() / 600.0);
            for (const std::shared_ptr<WhiteboardShape> &s : page->shapes())
                if (s)
                    s->draw(p);
        }
        const QImage laid = reference(page, pixels);
        int worst = 0;
        qint64 painted = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(straight.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(laid.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                painted += a[x] != 0;
                // Shifts 0, 8, 16 and 24 pick blue, green, red and alpha. The values are
                // premultiplied, so they are compared as stored.
                for (int shift : {0, 8, 16, 24})
                    worst = std::max(worst, std::abs(int((a[x] >> shift) & 0xFF) - int((b[x] >> shift) & 0xFF)));
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("a channel differs by %1").arg(worst)));
        // More than a quarter of the pixels must be painted, 120000 of them at 800 by 600;
        // otherwise two nearly empty images would pass.
        QVERIFY(painted > pixels.width() * pixels.height() / 4);
    }

    /// Changes that reach the renderer while its draw aside runs show in the picture it lands.
    void aChangeDuringADrawAsideIsShown_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("textsInEditors");
        QTest::addRow("moved") << 300 << u"move"_s << false;
        QTest::addRow("erased in place") << 300 << u"erase"_s << false;
        QTest::addRow("added") << 300 << u"add"_s << false;
        QTest::addRow("text edited in place") << 300 << u"edit"_s << false;
        QTest::addRow("a new size") << 300 << u"resize"_s << false;
        // More shapes than one turn copies: changes land before and after their slots' turns.
        // (Editors show the texts, as in class: laying out thousands of texts is slow.)
        QTest::addRow("moved while still copying") << 4500 << u"move"_s << true;
        QTest::addRow("erased in place while still copying") << 4500 << u"erase"_s << true;
    }
    // With drawAside set, paint only starts the draw and the callback reports when its picture is
    // in place. The changes are made in between, without returning to the event loop, and the
    // landed picture must contain them.
    void aChangeDuringADrawAsideIsShown()
    {
        QFETCH(int, count);
        QFETCH(QString, change);
        QFETCH(bool, textsInEditors);
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardPageModel *page = f->tab(0)->getPage(1);
        Page shapes(page);
        shapes.fill(count);
        // Replaces the first text box above the middle with the large one. This happens before the
        // renderer exists, so it belongs to the first draw and is not a change.
        for (int slot = 0; slot < count; ++slot) // a text box with its text in a known slot
            if (dynamic_cast<Text *>(page->shapes()[size_t(slot)].get()) && slot > count / 2) {
                page->registerShape(spanning(u"text"_s, slot));
                break;
            }

        QSize pixels(800, 600);
        PageRenderer renderer;
        int landings = 0;
        // Set before the first paint, so that this paint already draws aside.
        renderer.drawAside([&] { ++landings; });
        renderer.setPage(page);
        renderer.setSize(pixels);
        renderer.setTextsInEditors(textsInEditors);
        QObject::connect(page, &WhiteboardPageModel::shapeRegistered, page, [&](int slot, const QRectF &before) {
            renderer.shapeChanged(*page->shapes()[size_t(slot)], before);
        });
        QImage frame(pixels, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&frame);
            renderer.paint(p);
        }
        QVERIFY(renderer.drawing());
        QVERIFY(renderer.image().isNull()); // nothing to show before the first picture

        // One slot near the end, one near the start and one just past the middle: 297, 11 and 151
        // for 300 shapes, 4497, 11 and 2251 for 4500. Changes thus meet slots at different stages
        // of the copying.
        const QList<int> slots{count - 3, 11, count / 2 + 1};
        for (int slot : slots) {
            if (change == u"move") {
                // Moves a copy and registers it, so the slot gets a new object while the old one
                // stays unmoved.
                auto s = WhiteboardShape::fromRecord(page->shapes()[size_t(slot)]->toRecord());
                s->moveRelatively(37, -21);
                page->registerShape(std::shared_ptr<WhiteboardShape>(std::move(s)));
            } else if (change == u"erase") {
                const std::shared_ptr<WhiteboardShape> &s = page->shapes()[size_t(slot)];
                const QRectF before = s->reach();
                s->deleted = true;
                renderer.shapeChanged(*s, before);
            } else if (change == u"add") {
                // The slot from the list is not used; each pass appends one shape, at 300, 301 and
                // 302.
                page->registerShape(shapes.make(page->shapesLength()));
            } else if (change == u"edit") {
                // Edits the first text box above the slot inside its own object, without
                // registering it. For slot 297 only 298 and 299 could qualify, so that pass may
                // find no text.
                for (const std::shared_ptr<WhiteboardShape> &s : page->shapes())
                    if (auto *t = dynamic_cast<Text *>(s.get()); t && t->index > slot) {
                        t->text =
                            QStringLiteral("<TextFlow><p><span fontSize=\"30\">ویرایش edited</span></p></TextFlow>");
                        renderer.shapeChanged(*t, t->reach());
                        break;
                    }
            } else if (change == u"resize") {
                // Changing the local size as well keeps the reference images below in step. The
                // frame keeps its old size, since this paint serves only to start the new draw.
                pixels = QSize(640, 480);
                renderer.setSize(pixels);
                QPainter p(&frame);
                renderer.paint(p); // the next draw starts; the first is dropped
                break;
            }
        }
        // Runs the event loop until the callback has been called. The single landing and the
        // single full render hold for the resize row too, so the dropped draw counts in neither.
        QTRY_COMPARE(landings, 1);
        QVERIFY(!renderer.drawing());
        QCOMPARE(renderer.image(), reference(page, pixels, textsInEditors));
        QCOMPARE(renderer.fullRenders(), 1);
        // The picture lives on as usual: a later change is mended in place.
        page->registerShape(shapes.make(5));
        // Compared without returning to the event loop, so this mend has to be finished within the
        // registration itself.
        QCOMPARE(renderer.image(), reference(page, pixels, textsInEditors));
        QCOMPARE(renderer.fullRenders(), 1);
    }

    void aRendererGoneDuringItsDrawAsideLeavesNothingBehind()
    {
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardPageModel *page = f->tab(0)->getPage(1);
        Page(page).fill(6000);
        // Declared outside the block, so a callback arriving late would write to a live variable
        // and be noticed.
        bool landed = false;
        {
            PageRenderer renderer;
            renderer.drawAside([&] { landed = true; });
            renderer.setPage(page);
            renderer.setSize(QSize(800, 600));
            QImage frame(800, 600, QImage::Format_ARGB32_Premultiplied);
            // Locals are destroyed in reverse order: the painter ends before its image goes, and
            // the renderer goes last, with its draw still under way.
            QPainter p(&frame);
            renderer.paint(p);
            QVERIFY(renderer.drawing());
        }
        // Delivers whatever the abandoned draw has left in the queue; without this a late landing
        // could go unseen.
        QCoreApplication::processEvents();
        QVERIFY(!landed);
    }

    /// Erasing and restoring shapes that cross many grid cells mends every cell they crossed.
    void eraseAndUndoOfAShapeSpanningManyCells_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("inPlace");
        for (const char *kind : {"line", "rectangle", "ellipse", "stroke", "text"}) {
            QTest::addRow("%s, erased in place", kind) << QString::fromLatin1(kind) << true;
            QTest::addRow("%s, erased by a report", kind) << QString::fromLatin1(kind) << false;
        }
    }
    void eraseAndUndoOfAShapeSpanningManyCells()
    {
        QFETCH(QString, kind);
        QFETCH(bool, inPlace);
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardPageModel *page = f->tab(0)->getPage(1);
        Page shapes(page);
        shapes.fill(150);
        const int slot = 60; // others above and below it
        // Replaces the mixed shape in slot 60 before the first paint, so the picture kept in
        // `drawn` contains it.
        page->registerShape(spanning(kind, slot));
        const QSize pixels(1280, 720);
        PageRenderer renderer;
        renderer.setPage(page);
        renderer.setSize(pixels);
        QImage frame(pixels, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&frame);
            renderer.paint(p);
        }
        QObject::connect(page, &WhiteboardPageModel::shapeRegistered, page, [&](int at, const QRectF &before) {
            renderer.shapeChanged(*page->shapes()[size_t(at)], before);
        });
        // QImage shares its data until one side is written to, so this stays a snapshot while the
        // renderer mends its own image.
        const QImage drawn = renderer.image();
        // Erase first, then restore. The shape is fetched again on each pass because the route by
        // report puts a new object into the slot.
        for (bool erased : {true, false}) {
            std::shared_ptr<WhiteboardShape> s = page->shapes()[size_t(slot)];
            if (inPlace) {
                const QRectF before = s->reach();
                s->deleted = erased;
                // The returned rectangle is in image pixels: it must be more than 640 wide and 360
                // high.
                const QRect damage = renderer.shapeChanged(*s, before);
                // It crossed most of the grid's cells: the damage holds its whole reach.
                QVERIFY(damage.width() > pixels.width() / 2 && damage.height() > pixels.height() / 2);
            } else {
                auto copy = WhiteboardShape::fromRecord(s->toRecord());
                copy->deleted = erased;
                page->registerShape(std::shared_ptr<WhiteboardShape>(std::move(copy)));
            }
            QCOMPARE(renderer.image(), reference(page, pixels));
            // After the erase the picture must differ from the snapshot, which proves the shape
            // was visible; after the restore it must match it exactly.
            QCOMPARE(renderer.image() == drawn, !erased);
        }
        QCOMPARE(renderer.fullRenders(), 1);
    }

    void aShapeCoveredByALaterOneIsRedrawnUnderIt()
    {
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardPageModel *page = f->tab(0)->getPage(1);
        // Both squares get the same corners, so the upper one hides the lower one completely and a
        // wrong stacking order shows at the centre.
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
        // No signal is connected in this test, so the change is reported by hand. The empty
        // rectangle says that nothing was drawn in slot 0 before.
        const QRect damage = renderer.shapeChanged(*page->shapes()[0], QRectF());
        QVERIFY(damage.contains(QPoint(200, 200)));
        // At 800 by 600 a pixel is a page unit, so (200, 200) is the centre of both squares. Red
        // here would mean the late shape was painted over the later slot.
        QCOMPARE(renderer.image().pixel(200, 200), qRgb(0, 0, 255));
        QCOMPARE(renderer.image(), reference(page, QSize(800, 600)));
        QCOMPARE(renderer.overdraws(), 0);
    }
};

// The test class with its Q_OBJECT is declared in a .cpp, so the moc output has to be included
// after it for the meta-object code to be built.
QTEST_MAIN(tst_PageRenderer)
#include "tst_PageRenderer.moc"
