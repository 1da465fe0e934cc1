/*
 * Feeds pointer gestures straight into a DrawingEnabler, with no window, and reads what it writes
 * to the whiteboard page's fake shared object. Every test begins with start, which makes a class
 * with a blank tab, creates the enabler and opens its page. Writes pile up in the page object
 * until a test clears them, and a drawn shape stays pending in the page model until an echo
 * confirms it. Tests therefore choose when to echo, to look at the time before or after the
 * server's answer.
 */
#include "WhiteboardFixture.h"
#include "core/util/ObjectTranslator.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"
#include "presenter/whiteboard/view/DrawingEnabler.h"
#include "presenter/whiteboard/vo/Handshape.h"
#include "presenter/whiteboard/vo/Line.h"
#include "presenter/whiteboard/vo/Rectangle.h"

/// The gesture engine driven through its pointer methods over a fake media server: the indices it
/// picks, also against another host's concurrent shape, the eraser, the phone throttle and who
/// may draw.
class tst_DrawingEnabler : public QObject
{
    Q_OBJECT
    std::unique_ptr<WhiteboardFixture> f;
    // Works on the models of the fixture, so it is made after it and released before it.
    std::unique_ptr<DrawingEnabler> e;
    // Borrowed from the fake connection, not owned. It is set by each start and must not be used
    // after cleanup or once the page has been reopened.
    FakeSharedObject *m_page = nullptr;

    // Creating the enabler asks for the page's object, and answerOpen answers the newest call, so
    // nothing that makes a call may come between the two. The name check confirms that the page
    // was the one opened.
    void start(bool host = true, const QString &platform = u"web"_s)
    {
        f = std::make_unique<WhiteboardFixture>(host ? u"teacher"_s : u"student1"_s, host, platform);
        // The platform is read from a shared singleton; the throttle test depends on its value
        // having arrived there.
        QCOMPARE(GlobalModel::getInstance()->platform(), platform);
        e = std::make_unique<DrawingEnabler>();
        m_page = f->answerOpen();
        QCOMPARE(m_page->name(), u"C1_1_D_whiteboard_page_0_1"_s);
    }

    // One whole gesture with a single move at the midpoint: from (10, 10) to (50, 50) it passes
    // (30, 30). The tool is set each time because a gesture can change it, as the text tool does.
    void drag(int tool, QPointF a, QPointF b)
    {
        f->tab()->setSelectedTool(tool);
        e->pointerDown(a);
        e->pointerMove((a + b) / 2);
        e->pointerUp(b);
    }

    // Covers all writes since start or the last clearing, in order, so a shape written twice is
    // listed twice.
    QList<int> writtenIndices()
    {
        QList<int> out;
        for (const auto &w : m_page->writes)
            out << ObjectTranslator::toInt(w.second.toMap().value(u"index"_s));
        return out;
    }

private Q_SLOTS:
    void cleanup()
    {
        e.reset();
        f.reset();
    }

    void indicesAfterEchoes()
    {
        start();
        drag(WhiteboardModel::LINE, {10, 10}, {50, 50});
        // Drawn before the first shape's echo, so the index must allow for pending shapes too: 0,
        // then 1.
        drag(WhiteboardModel::RECTANGLE, {10, 10}, {50, 50});
        QCOMPARE(writtenIndices(), (QList<int>{0, 1}));
        f->echo(m_page);
        WhiteboardPageModel *page = e->model();
        QCOMPARE(page->shapesLength(), 2);
        QCOMPARE(page->pendingCount(), 0);
        // A report far ahead: the next own shape goes past it.
        f->report(u"shape#0,1,9"_s, QVariantMap{{u"type"_s, 1}, {u"index"_s, 9}, {u"id"_s, 5}}, m_page);
        drag(WhiteboardModel::LINE, {1, 1}, {5, 5});
        // The highest index decides, 9 + 1 = 10; the free slots 2 to 8 are not filled.
        QCOMPARE(writtenIndices().last(), 10);
    }

    // Three writes are expected in order: ours into slot 0, theirs into slot 0 again, ours into
    // slot 1. The id tells the two shapes apart, as both claim the same slot.
    void aConcurrentShapeMovesOursOn()
    {
        start();
        drag(WhiteboardModel::LINE, {10, 10}, {50, 50});
        const QVariantMap ours = m_page->writes.last().second.toMap();
        // Another host's shape lands in slot 0 before our echo.
        const QVariantMap theirs{{u"type"_s, 2}, {u"index"_s, 0}, {u"id"_s, 424242}};
        f->report(u"shape#0,1,0"_s, theirs, m_page);
        // Theirs is written back into slot 0 (ours replaces it on the server), ours goes to 1.
        QCOMPARE(m_page->writes.size(), 3);
        QCOMPARE(m_page->writes.at(1).first, u"shape#0,1,0"_s);
        QCOMPARE(m_page->writes.at(1).second.toMap().value(u"id"_s).toInt(), 424242);
        QCOMPARE(m_page->writes.last().first, u"shape#0,1,1"_s);
        // The id survives the move to another slot, so it is still the same shape and not a copy.
        QCOMPARE(m_page->writes.last().second.toMap().value(u"id"_s), ours.value(u"id"_s));
        // Our re-sent shape echoes; both survive.
        m_page->serverSet(u"shape#0,1,1"_s, m_page->writes.last().second);
        // An echo made by hand for slot 1 alone: the value is stored first, then reported as
        // Success, the kind for an own write that was accepted.
        m_page->report({{SharedObjectSync::Kind::Success, u"shape#0,1,1"_s}});
        WhiteboardPageModel *page = e->model();
        QCOMPARE(page->shapesLength(), 2);
        QCOMPARE(page->shapes().at(0)->type, 2.0);
        QCOMPARE(page->shapes().at(1)->type, 1.0);
        QCOMPARE(page->pendingCount(), 0);
    }

    void aDragOutOfTheBoardWritesOnce()
    {
        start();
        f->tab()->setSelectedTool(WhiteboardModel::RECTANGLE);
        e->pointerDown({10, 10});
        e->pointerMove({100, 100});
        // Leaving the board finishes the shape at (120, 90). The later release finds no gesture,
        // so it neither writes again nor moves the end to (130, 95).
        e->pointerOut({120, 90});
        e->pointerUp({130, 95});
        QCOMPARE(m_page->writes.size(), 1);
        const QVariantMap r = m_page->writes.at(0).second.toMap();
        QCOMPARE(r.value(u"endx"_s).toDouble(), 120.0);
        QCOMPARE(r.value(u"endy"_s).toDouble(), 90.0);
    }

    void eraser_data()
    {
        QTest::addColumn<QPointF>("click");
        // The index expected to be erased, with -1 for a click that must write nothing.
        QTest::addColumn<int>("erased");
        // Slot 0: box 0..100; slot 1: box 40..100; slot 2: a horizontal line at y 200.
        QTest::newRow("nearer centre wins") << QPointF(75, 75) << 1;
        // Slot 1 begins at 40, so (10, 10) lies in slot 0 alone. At (75, 75) both boxes match: the
        // centre (50, 50) is about 35 away and (70, 70) about 7, so slot 1 wins.
        QTest::newRow("only the big box") << QPointF(10, 10) << 0;
        // A horizontal line has no height, so a click one below it counts only because of a
        // tolerance.
        QTest::newRow("horizontal line hit") << QPointF(150, 201) << 2;
        // The right edge at 100 belongs to both boxes. Slot 0's centre is 50 away and slot 1's
        // about 36, so slot 1 is taken.
        QTest::newRow("on the edge of the box") << QPointF(100, 50) << 1;
        QTest::newRow("outside everything") << QPointF(300, 300) << -1;
    }
    void eraser()
    {
        QFETCH(QPointF, click);
        QFETCH(int, erased);
        start();
        drag(WhiteboardModel::RECTANGLE, {0, 0}, {100, 100});
        drag(WhiteboardModel::RECTANGLE, {40, 40}, {100, 100});
        drag(WhiteboardModel::LINE, {100, 200}, {200, 200});
        f->echo(m_page);
        // Removes the three drawing writes, so what follows counts the eraser's alone.
        m_page->writes.clear();
        f->echoed.clear();
        f->tab()->setSelectedTool(WhiteboardModel::ERASER);
        e->click(click);
        if (erased < 0) {
            QVERIFY(m_page->writes.isEmpty());
            return;
        }
        QCOMPARE(m_page->writes.size(), 1);
        // Erasing keeps the key: the shape is written again to its own slot with deleted and
        // updated set.
        const QVariantMap r = m_page->writes.at(0).second.toMap();
        QCOMPARE(ObjectTranslator::toInt(r.value(u"index"_s)), erased);
        QCOMPARE(r.value(u"deleted"_s).toBool(), true);
        QCOMPARE(r.value(u"updated"_s).toBool(), true);
    }

    void eraserTieTakesTheLowerSlot()
    {
        start();
        drag(WhiteboardModel::RECTANGLE, {0, 0}, {100, 100});
        // Dragged backwards, yet its box is 0 to 100 like the rectangle's. Both centres are (50,
        // 50), so distance cannot decide and the lower slot does.
        drag(WhiteboardModel::CIRCLE, {100, 100}, {0, 0});
        f->echo(m_page);
        m_page->writes.clear();
        f->tab()->setSelectedTool(WhiteboardModel::ERASER);
        e->click({50, 50});
        QCOMPARE(ObjectTranslator::toInt(m_page->writes.at(0).second.toMap().value(u"index"_s)), 0);
        // The erased one is passed over next time.
        e->click({50, 50});
        // There is no echo between the clicks, so the first erasure already counts locally.
        QCOMPARE(ObjectTranslator::toInt(m_page->writes.at(1).second.toMap().value(u"index"_s)), 1);
    }

    void aTapIsADotThatCanBeErased()
    {
        start();
        drag(WhiteboardModel::FREEHAND, {30, 30}, {30, 30});
        const QVariantList points = m_page->writes.at(0).second.toMap().value(u"points"_s).toList();
        QCOMPARE(points.size(), 3); // down, the move half-way (same point) and up
        f->echo(m_page);
        f->tab()->setSelectedTool(WhiteboardModel::ERASER);
        e->click({31, 31});
        // The list was not cleared: one write is the stroke, the other its erasure by a click one
        // off the dot.
        QCOMPARE(m_page->writes.size(), 2);
    }

    void aTapStoresItsSecondPoint_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("pen") << int(WhiteboardModel::FREEHAND);
        QTest::newRow("white pen") << int(WhiteboardModel::WHITEPEN);
    }
    void aTapStoresItsSecondPoint()
    {
        QFETCH(int, tool);
        start();
        f->tab()->setSelectedTool(tool);
        e->pointerDown({30, 40});
        // With no move in between, the release repeats the first point. The stored second point is
        // one further on both axes, (31, 41), so the stroke has two distinct points.
        e->pointerUp({30, 40});
        const QVariantList points = m_page->writes.at(0).second.toMap().value(u"points"_s).toList();
        QCOMPARE(points, (QVariantList{QVariantMap{{u"x"_s, 30.0}, {u"y"_s, 40.0}},
                                       QVariantMap{{u"x"_s, 31.0}, {u"y"_s, 41.0}}}));
    }

    void whitePenIsWhiteAndTen()
    {
        start();
        // Set to show that the white pen ignores the tab's width: 10 is written and not 3. The
        // colour 16777215 is 0xFFFFFF, white.
        f->tab()->updateProperties(u"lineWidth"_s, 3);
        drag(WhiteboardModel::WHITEPEN, {30, 30}, {60, 60});
        const QVariantMap r = m_page->writes.at(0).second.toMap();
        QCOMPARE(r.value(u"type"_s).toDouble(), 4.0);
        QCOMPARE(r.value(u"lineColor"_s).toDouble(), 16777215.0);
        QCOMPARE(r.value(u"lineWidth"_s).toDouble(), 10.0);
    }

    void phoneThrottle()
    {
        start(true, u"mobile"_s);
        f->tab()->setSelectedTool(WhiteboardModel::LINE);
        e->pointerDown({0, 0});
        // Read after the press, so a repaint made by the press is not counted.
        const int before = e->repaintCount();
        for (int t = 10; t <= 250; t += 10) {
            f->scheduler->advance(10);
            e->pointerMove({double(t), double(t)});
        }
        // The loop makes 25 moves, each 10 later on the scheduler. One repaint for each would give
        // 25; at most 2 may happen, and at least 1, so the shape is still seen growing.
        QVERIFY(e->repaintCount() - before <= 2);
        QVERIFY(e->repaintCount() - before >= 1);
        e->pointerUp({250, 250});
        QCOMPARE(m_page->writes.size(), 1);
    }

    void aNonHolderMakesNoShape()
    {
        start(false);
        for (int tool : {1, 2, 3, 4, 5, 9})
            drag(tool, {10, 10}, {50, 50});
        f->tab()->setSelectedTool(WhiteboardModel::ERASER);
        e->click({30, 30});
        QVERIFY(m_page->writes.isEmpty());
        // The model is checked too, since a shape kept locally would not show in the writes.
        QCOMPARE(e->model()->shapesLength(), 0);
    }

    void textBoxReturnsToSelect()
    {
        start();
        drag(WhiteboardModel::TEXT, {10, 10}, {100, 60});
        // One box uses the tool up; the next drag would select unless the text tool is set again.
        QCOMPARE(f->tab()->selectedTool(), int(WhiteboardModel::SELECT));
        const QVariantMap r = m_page->writes.at(0).second.toMap();
        QCOMPARE(r.value(u"isFinal"_s).toBool(), true);
        QCOMPARE(r.value(u"text"_s).toString(), QString());
    }

    void theBandSelectsAndWritesNothing()
    {
        start();
        drag(WhiteboardModel::LINE, {10, 10}, {20, 20});
        drag(WhiteboardModel::LINE, {200, 200}, {220, 220});
        f->echo(m_page);
        m_page->writes.clear();
        // The band from 0 to 100 holds the first line, 10 to 20, and misses the second, 200 to
        // 220. Selection stays local, and the band itself does not become a shape.
        drag(WhiteboardModel::SELECT, {0, 0}, {100, 100});
        QVERIFY(m_page->writes.isEmpty());
        QCOMPARE(e->model()->shapesLength(), 2);
        QVERIFY(e->model()->shapes().at(0)->selected);
        QVERIFY(!e->model()->shapes().at(1)->selected);
    }

    void aStepChangeReopensThePage()
    {
        start();
        f->report(u"shape#0,1,0"_s, QVariantMap{{u"type"_s, 1}, {u"index"_s, 0}, {u"id"_s, 3}}, m_page);
        const qsizetype calls = f->connection->calls.size();
        f->tab()->setCurrentStepIndex(2);
        // The page's object is closed and asked for again; its stored shapes come anew.
        QVERIFY(!m_page || m_page->closeCount > 0 || !m_page->isOpen());
        // Exactly one new registration is made, so the page is asked for once and not repeatedly.
        QCOMPARE(f->connection->calls.size(), calls + 1);
        FakeSharedObject *again = f->answerOpen();
        // The step is not part of the object's name: the same page is opened again, and the
        // enabler keeps that page's model.
        QCOMPARE(again->name(), u"C1_1_D_whiteboard_page_0_1"_s);
        QVERIFY(e->model()->connected());
        QCOMPARE(e->model(), f->tab()->getPage(1));
    }
};

// No GUI application is needed, as the gestures are plain method calls.
QTEST_GUILESS_MAIN(tst_DrawingEnabler)
#include "tst_DrawingEnabler.moc"
