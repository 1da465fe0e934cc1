/*
 * Checks the shared pointer in two parts: the placement arithmetic by itself, then PointerModel
 * over a fixture that plays the server. start() opens the presenter, then the pointer's object,
 * and keeps that object in m_pointer. From there f->report() brings a key in as the server would,
 * and f->takeWrites() returns what the client wrote. The models are reached through getInstance(),
 * so each test that needs them builds its own fixture and cleanup() drops it.
 */
#include "PresenterFixture.h"
#include "presenter/pointer/event/SharePointerMoveEvent.h"
#include "presenter/pointer/events/PointerEvent.h"
#include "presenter/pointer/view/PointerPlacement.h"

using namespace Qt::StringLiterals;

/// The shared pointer: where its view stands, what its loader raises, and what a holder's and a
/// non-holder's tools and moves write.
class tst_Pointer : public QObject
{
    Q_OBJECT
    std::unique_ptr<PresenterFixture> f;
    // Not owned here. It comes from the fixture, so cleanup() clears it together with f.
    FakeSharedObject *m_pointer = nullptr;

    // host picks both the user and the role: teacher is a host and stands for the holder, student1
    // is neither.
    void start(bool host)
    {
        f = std::make_unique<PresenterFixture>(host ? QStringLiteral("teacher") : QStringLiteral("student1"), host);
        f->openPresenter();
        m_pointer = f->open(PointerModel::getInstance());
        QVERIFY(m_pointer);
        // Location and visibility travel in a non-persistent object with a name of its own.
        QCOMPARE(m_pointer->isPersistent(), false);
        QCOMPARE(m_pointer->name(), QStringLiteral("C1_1_D_pointer"));
    }

private Q_SLOTS:
    void cleanup()
    {
        f.reset();
        m_pointer = nullptr;
    }

    void placement_data()
    {
        QTest::addColumn<QPointF>("location");
        QTest::addColumn<QPointF>("margin");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QPointF>("placed");
        // Content 400 by 300, pointer 20 by 20.
        QTest::newRow("top left") << QPointF(0, 0) << QPointF(0, 0) << false << QPointF(0, 0);
        // A location is a fraction of the content: 0.5 of 400 by 300 is (200, 150), with nothing
        // taken off for the icon's size.
        QTest::newRow("centre") << QPointF(0.5, 0.5) << QPointF(0, 0) << false << QPointF(200, 150);
        // (1, 1) would be (400, 300), but the limit is content minus icon: 400 - 20 = 380 and 300
        // - 20 = 280.
        QTest::newRow("bottom right keeps the icon inside")
            << QPointF(1, 1) << QPointF(0, 0) << false << QPointF(380, 280);
        // The margins are added after that limit: 380 + 30 = 410 and 280 + 10 = 290. Limiting
        // afterwards would give (380, 280).
        QTest::newRow("bottom right with margins") << QPointF(1, 1) << QPointF(30, 10) << false << QPointF(410, 290);
        QTest::newRow("centre with margins") << QPointF(0.5, 0.5) << QPointF(30, 10) << false << QPointF(230, 160);
        QTest::newRow("phone ignores the margins") << QPointF(0.5, 0.5) << QPointF(30, 10) << true << QPointF(200, 150);
        QTest::newRow("phone bottom right") << QPointF(1, 1) << QPointF(30, 10) << true << QPointF(380, 280);
        // 3 * 400 = 1200 and 2 * 300 = 600 both end at the limit, just as a location of 1 does.
        QTest::newRow("beyond the content") << QPointF(3, 2) << QPointF(0, 0) << false << QPointF(380, 280);
        QTest::newRow("out (-1, -1) stays at the corner") << QPointF(-1, -1) << QPointF(0, 0) << false << QPointF(0, 0);
        // The lower bound comes after the margin, unlike the upper one: x is -400 + 500 = 100 and
        // stays, while y is -300 + 0 and is raised to 0. Raising x to 0 first would give 500.
        QTest::newRow("out with a margin larger than the content")
            << QPointF(-1, -1) << QPointF(500, 0) << false << QPointF(100, 0);
    }
    void placement()
    {
        QFETCH(QPointF, location);
        QFETCH(QPointF, margin);
        QFETCH(bool, phone);
        QTEST(PointerPlacement::place(location, QSizeF(400, 300), QSizeF(20, 20), margin, phone), "placed");
    }

    void repeatsReRaiseTheLocationButNotTheVisibility()
    {
        start(false);
        PointerModel *model = PointerModel::getInstance();
        QStringList events;
        // One list takes the three event types as they arrive, so their order is checked along
        // with their number.
        for (const QString &type :
             {PointerEvent::POINTER_MOVED, PointerEvent::POINTER_ENABLED, PointerEvent::POINTER_DISABLED})
            model->addEventListener(type, [&events](Event &e) { events << e.type(); });
        const QVariantMap at{{QStringLiteral("x"), 0.25}, {QStringLiteral("y"), 0.75}};
        f->report(QStringLiteral("pointer_visibility#"), true, m_pointer);
        f->report(QStringLiteral("pointer_visibility#"), true, m_pointer);
        f->report(QStringLiteral("pointer_location#"), at, m_pointer);
        f->report(QStringLiteral("pointer_location#"), at, m_pointer);
        f->report(QStringLiteral("pointer_visibility#"), false, m_pointer);
        // The text false counts as false, so this repeats the report before it. Read as true, it
        // would raise a second pointer_enabled.
        f->report(QStringLiteral("pointer_visibility#"), QStringLiteral("false"), m_pointer);
        // Six reports give four events: the second true and the text false leave the visibility as
        // it was, while both locations are raised.
        QCOMPARE(events,
                 (QStringList{u"pointer_enabled"_s, u"pointer_moved"_s, u"pointer_moved"_s, u"pointer_disabled"_s}));
        QCOMPARE(model->locationPoint(), QPointF(0.25, 0.75));
        // A location that is no pair of numbers is not taken.
        f->report(QStringLiteral("pointer_location#"), QVariantMap{{QStringLiteral("x"), qQNaN()}}, m_pointer);
        // That map has NaN for x and no y, so no fifth event follows.
        QCOMPARE(events.size(), 4);
        // A playback rewind turns sharing off silently and keeps the position.
        f->report(QStringLiteral("pointer_visibility#"), true, m_pointer);
        // Sharing is on again here, so reset() has something to turn off. The event this raised is
        // cleared, and whatever the list holds afterwards comes from reset().
        events.clear();
        model->reset();
        QVERIFY(!model->enabled());
        QVERIFY(events.isEmpty());
        QCOMPARE(model->locationPoint(), QPointF(0.25, 0.75));
    }

    void holderMovesAreWrittenInsideTheContentOnly_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<bool>("written");
        QTest::newRow("holder inside") << true << QPointF(0.3, 0.6) << true;
        // The edge itself counts as outside: a coordinate of exactly 0 is not written.
        QTest::newRow("holder on the left edge") << true << QPointF(0, 0.6) << false;
        QTest::newRow("holder on the top edge") << true << QPointF(0.3, 0) << false;
        QTest::newRow("holder leaves the content") << true << QPointF(-1, -1) << false;
        QTest::newRow("non-holder inside") << false << QPointF(0.3, 0.6) << false;
    }
    void holderMovesAreWrittenInsideTheContentOnly()
    {
        QFETCH(bool, host);
        QFETCH(QPointF, position);
        start(host);
        // The move goes out as an event rather than a call on the model, so the test covers the
        // listening and the permission check too.
        SharePointerMoveEvent(OzoPoint{position.x(), position.y()}).dispatch();
        const QStringList writes = f->takeWrites(m_pointer);
        QFETCH(bool, written);
        QCOMPARE(writes.size(), written ? 1 : 0);
        if (written) {
            // The object's own list still holds the write after takeWrites(), with the exact
            // doubles.
            const auto &w = m_pointer->writes.last();
            QCOMPARE(w.first, QStringLiteral("pointer_location#"));
            QCOMPARE(w.second.toMap().value(QStringLiteral("x")).toDouble(), position.x());
            QCOMPARE(w.second.toMap().value(QStringLiteral("y")).toDouble(), position.y());
        }
    }

    void everyToolChoiceWritesTheVisibility_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<QStringList>("written");
        // The first line tool hides a pointer that the holder showed from another tab.
        QTest::newRow("holder") << true
                                << QStringList{u"pointer_visibility#=false"_s, u"pointer_visibility#=true"_s,
                                               u"pointer_visibility#=false"_s, u"pointer_visibility#=false"_s};
        QTest::newRow("non-holder") << false << QStringList();
    }
    void everyToolChoiceWritesTheVisibility()
    {
        QFETCH(bool, host);
        start(host);
        // Tabs made on this client (here two whiteboards) write nothing to the pointer.
        f->report(QStringLiteral("panel_bg#0"), QStringLiteral("blank"));
        f->report(QStringLiteral("panel_bg#1"), QStringLiteral("simple*a.pdf"));
        f->report(QStringLiteral("current_panel#"), 0.0);
        QVERIFY(f->takeWrites(m_pointer).isEmpty());
        // Panel 0 is blank and current, so the current module is a whiteboard. Its tools are
        // chosen here, but the writes land on the pointer's object.
        auto *board = qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getPresenterModule());
        QVERIFY(board);
        board->setTool(WhiteboardModel::LINE);
        board->setTool(WhiteboardModel::POINTER);
        board->setTool(WhiteboardModel::SELECT);
        board->setTool(WhiteboardModel::LINE);
        // Line, pointer, select and line give false, true, false and false. The last repeats the
        // value before it and is written all the same.
        QTEST(f->takeWrites(m_pointer), "written");
    }

    void theObjectIsAskedForOnceHoweverOftenTheViewStarts()
    {
        start(true);
        // start() has already opened the object, so the number of calls must not grow from here.
        const qsizetype calls = f->connection->calls.size();
        PointerModel::getInstance()->initComponents();
        // Moves the scheduler on, so that a delayed second request would show before the count is
        // compared.
        f->scheduler->advance(1000);
        QCOMPARE(f->connection->calls.size(), calls);
        QCOMPARE(m_pointer->connectCount, 1);
    }

    void aVisibilityBeforeThePointerStartsWritesNothing()
    {
        f = std::make_unique<PresenterFixture>();
        f->openPresenter();
        f->report(QStringLiteral("panel_bg#0"), QStringLiteral("blank"));
        // No current panel has been reported in this test, so the board is fetched by its index.
        auto *board = qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getModuleByIndex(0));
        board->setTool(WhiteboardModel::POINTER);
        // start() is not used here, so the pointer has no manager, and choosing its tool must not
        // create one.
        QVERIFY(!PointerModel::getInstance()->mSharedPropertyManager());
    }
};

// Nothing here makes a window, so a core application is enough.
QTEST_GUILESS_MAIN(tst_Pointer)
#include "tst_Pointer.moc"
