#include "WhiteboardFixture.h"
#include "presenter/whiteboard/event/PageStepChangedEvent.h"
#include "presenter/whiteboard/event/ToolChangedEvent.h"
#include "presenter/whiteboard/event/VisibleAreaChangedEvent.h"
#include "presenter/whiteboard/eventmanager/WhiteboardSharedPropertyManager.h"
#include "presenter/whiteboard/events/WhiteboardEvent.h"
#include "presenter/whiteboard/page/event/ShapesChangedEvent.h"
#include "presenter/whiteboard/page/eventmanager/WhiteboardPageSharedPropertyManager.h"
#include "presenter/whiteboard/page/events/WhiteboardPageEvent.h"
#include "presenter/whiteboard/vo/Line.h"

#include "live/progress/model/ContentProgressModel.h"

#include <QSignalSpy>

/// The whiteboard tab and its pages: a new tab's state, the page and step rules, the wire checks
/// on reported keys, what a holder and a non-holder write, and the file readiness.
class tst_WhiteboardModel : public QObject
{
    Q_OBJECT
    std::unique_ptr<WhiteboardFixture> f;

    int count(BaseModule *m, const QString &type, std::function<void()> run)
    {
        int n = 0;
        const int id = m->addEventListener(type, [&n](Event &) { ++n; });
        run();
        m->removeEventListener(id);
        return n;
    }

private Q_SLOTS:
    void cleanup() { f.reset(); }

    void aNewBlankTab()
    {
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardModel *t = f->tab();
        QVERIFY(t);
        QCOMPARE(t->currentPageIndex(), 1);
        QCOMPARE(t->currentStepIndex(), 1);
        QCOMPARE(t->selectedTool(), 0);
        QCOMPARE(t->zoom(), 1.0);
        QVERIFY(!t->centerPoint());
        QCOMPARE(t->lineWidth(), 2.0);
        QCOMPARE(t->lineColor(), 1u);
        QCOMPARE(t->fillColor(), 1u);
        QCOMPARE(t->numOfSlides(), 100.0);
        QCOMPARE(t->backgroundStatus(), u"background_file_available"_s);
        QCOMPARE(f->connectNow(t->getPage(3))->name(), u"C1_1_D_whiteboard_page_0_3"_s);
        QCOMPARE(t->getPage(-1), t->getPage(1));
        QCOMPARE(t->getPage(4), t->getPage(4));
    }

    void pageAndStepEvents()
    {
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardModel *t = f->tab();
        t->setCurrentStepIndex(2);
        QCOMPARE(count(t, WhiteboardEvent::PAGE_STEP_CHANGED, [t] { t->setCurrentPageIndex(3); }), 1);
        QCOMPARE(t->currentStepIndex(), 0);
        QCOMPARE(count(t, WhiteboardEvent::PAGE_STEP_CHANGED,
                       [t] {
                           t->setCurrentPageIndex(4);
                           t->setCurrentStepIndex(1);
                       }),
                 2);
    }

    void noColourWraps()
    {
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardModel *t = f->tab();
        t->updateProperties(u"lineColor"_s, -1);
        t->updateProperties(u"fillColor"_s, -1.0);
        t->updateProperties(u"lineWidth"_s, 7);
        QCOMPARE(t->lineColor(), 4294967295u);
        QCOMPARE(t->fillColor(), 4294967295u);
        QCOMPARE(t->lineWidth(), 7.0);
    }

    void resetLandsOnPageZero()
    {
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardModel *t = f->tab();
        t->setZoom(2);
        t->setCurrentPageIndex(5);
        t->setSelectedTool(WhiteboardModel::LINE);
        QCOMPARE(count(t, WhiteboardEvent::PAGE_STEP_CHANGED, [t] { t->reset(); }), 0);
        QCOMPARE(t->currentPageIndex(), 0);
        QCOMPARE(t->currentStepIndex(), 0);
        QCOMPARE(t->zoom(), 1.0);
        QCOMPARE(t->numOfSlides(), -1.0);
        QCOMPARE(t->selectedTool(), int(WhiteboardModel::LINE));
        QVERIFY(t->pageNumbers().isEmpty());
        QCOMPARE(t->getPage(-1)->index(), 0);
    }

    void tabKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("events");
        const QVariantMap centre{{u"x"_s, 0.25}, {u"y"_s, 0.5}};
        QTest::newRow("page and step") << u"page#0"_s << QVariant(u"4_2"_s) << 4 << 2 << 1.0 << 2;
        QTest::newRow("page alone") << u"page#0"_s << QVariant(u"4"_s) << 4 << 0 << 1.0 << 1;
        QTest::newRow("page 0 dropped") << u"page#0"_s << QVariant(u"0"_s) << 1 << 1 << 1.0 << 0;
        QTest::newRow("page beyond 10000 dropped") << u"page#0"_s << QVariant(u"10001_1"_s) << 1 << 1 << 1.0 << 0;
        QTest::newRow("no number dropped") << u"page#0"_s << QVariant(u"x_1"_s) << 1 << 1 << 1.0 << 0;
        QTest::newRow("zoom and centre") << u"visible_area#0"_s
                                         << QVariant(QVariantMap{
                                                {u"zoom"_s, 2.5}, {u"centerPoint"_s, centre}, {u"rotation"_s, 90}})
                                         << 1 << 1 << 2.5 << 2;
        QTest::newRow("zoom 0 never reaches the viewport")
            << u"visible_area#0"_s << QVariant(QVariantMap{{u"zoom"_s, 0}, {u"rotation"_s, 0}}) << 1 << 1 << 1.0 << 0;
        QTest::newRow("zoom 50 dropped") << u"visible_area#0"_s << QVariant(QVariantMap{{u"zoom"_s, 50}}) << 1 << 1
                                         << 1.0 << 0;
        QTest::newRow("NaN zoom dropped")
            << u"visible_area#0"_s << QVariant(QVariantMap{{u"zoom"_s, qQNaN()}}) << 1 << 1 << 1.0 << 0;
        QTest::newRow("infinite centre dropped")
            << u"visible_area#0"_s
            << QVariant(QVariantMap{{u"zoom"_s, 2}, {u"centerPoint"_s, QVariantMap{{u"x"_s, qInf()}, {u"y"_s, 0}}}})
            << 1 << 1 << 1.0 << 0;
        QTest::newRow("unknown prefix ignored") << u"other#0"_s << QVariant(u"4"_s) << 1 << 1 << 1.0 << 0;
    }
    void tabKeys()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardModel *t = f->tab();
        FakeSharedObject *o = f->connectNow(t);
        QVERIFY(o);
        QCOMPARE(o->name(), u"C1_1_D_whiteboard_0"_s);
        int events = 0;
        t->addEventListener(WhiteboardEvent::PAGE_STEP_CHANGED, [&events](Event &) { ++events; });
        t->addEventListener(WhiteboardEvent::VISIBLE_AREA_CHANGED, [&events](Event &) { ++events; });
        f->report(key, value, o);
        QTEST(t->currentPageIndex(), "page");
        QTEST(t->currentStepIndex(), "step");
        QTEST(t->zoom(), "zoom");
        QTEST(events, "events");
    }

    void aHolderWritesAndWaitsForTheEcho()
    {
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardModel *t = f->tab();
        FakeSharedObject *o = f->connectNow(t);
        PageStepChangedEvent(0, 4).dispatch();
        PageStepChangedEvent(0, 4, 2).dispatch();
        VisibleArea area;
        area.zoom = 2;
        VisibleAreaChangedEvent(0, area).dispatch();
        QCOMPARE(o->writes.size(), 3);
        QCOMPARE(o->writes.at(0).first, u"page#0"_s);
        QCOMPARE(o->writes.at(0).second.toString(), u"4"_s);
        QCOMPARE(o->writes.at(1).second.toString(), u"4_2"_s);
        QCOMPARE(o->writes.at(2).first, u"visible_area#0"_s);
        QCOMPARE(t->currentPageIndex(), 1);
        QCOMPARE(t->zoom(), 1.0);
        f->echo(o);
        QCOMPARE(t->currentPageIndex(), 4);
        QCOMPARE(t->currentStepIndex(), 2);
        QCOMPARE(t->zoom(), 2.0);
    }

    void aNonHolderChangesOnlyHisView()
    {
        f = std::make_unique<WhiteboardFixture>(u"student1"_s, false);
        WhiteboardModel *t = f->tab();
        FakeSharedObject *o = f->connectNow(t);
        PageStepChangedEvent(0, 3, 1).dispatch();
        VisibleArea area;
        area.zoom = 1.5;
        area.centerPoint = QPointF(0.1, 0.2);
        VisibleAreaChangedEvent(0, area).dispatch();
        QVERIFY(o->writes.isEmpty());
        QCOMPARE(t->currentPageIndex(), 3);
        QCOMPARE(t->currentStepIndex(), 1);
        QCOMPARE(t->zoom(), 1.5);
        // The tool is local to everyone.
        ToolChangedEvent(WhiteboardModel::RECTANGLE).dispatch();
        QCOMPARE(t->selectedTool(), int(WhiteboardModel::RECTANGLE));
    }

    // Nobody follows the holder on a tab that is not current, or while he does not follow the
    // presenter: his area changes his own view and waits in no queue to go out stale later.
    void aHoldersAreaStaysLocalWhereNobodyFollows_data()
    {
        QTest::addColumn<bool>("following");
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("writes");
        QTest::newRow("current tab, following") << true << 0 << 1;
        QTest::newRow("tab not current") << true << 1 << 0;
        QTest::newRow("following off") << false << 0 << 0;
    }
    void aHoldersAreaStaysLocalWhereNobodyFollows()
    {
        QFETCH(bool, following);
        QFETCH(int, panel);
        QFETCH(int, writes);
        f = std::make_unique<WhiteboardFixture>();
        f->report(u"panel_bg#1"_s, u"blank"_s);
        WhiteboardModel *t = f->tab(panel);
        FakeSharedObject *o = f->connectNow(t);
        PresenterModel::getInstance()->setSync(following);
        VisibleArea area;
        area.zoom = 1.5;
        area.centerPoint = QPointF(0.1, 0.2);
        VisibleAreaChangedEvent(panel, area).dispatch();
        const auto queued = t->mSharedPropertyManager()->persistentEventQ().size();
        if (writes) {
            QCOMPARE(o->writes.size(), qsizetype(writes));
            QCOMPARE(t->zoom(), 1.0);
        } else {
            QCOMPARE(queued, qsizetype(0));
            QCOMPARE(t->zoom(), 1.5);
            QCOMPARE(t->centerPoint().value_or(QPointF()), QPointF(0.1, 0.2));
        }
    }

    void theShapeCommandTestsThePermission_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<int>("writes");
        QTest::newRow("holder writes") << true << 1;
        QTest::newRow("non-holder writes nothing") << false << 0;
    }
    void theShapeCommandTestsThePermission()
    {
        QFETCH(bool, host);
        f = std::make_unique<WhiteboardFixture>(host ? u"teacher"_s : u"student1"_s, host);
        WhiteboardPageModel *page = f->tab()->getPage(3);
        auto line = std::make_shared<Line>();
        line->index = 7;
        ShapesChangedEvent(0, 3, line).dispatch();
        // Queued while the page is closed; it goes out when the page opens.
        FakeSharedObject *o = f->connectNow(page);
        QTEST(int(o->writes.size()), "writes");
        if (host)
            QCOMPARE(o->writes.at(0).first, u"shape#0,3,7"_s);
    }

    void pageRegistration()
    {
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardPageModel *page = f->tab()->getPage(1);
        FakeSharedObject *o = f->connectNow(page);
        int raised = 0;
        page->addEventListener(WhiteboardPageEvent::SHAPES_CHANGED, [&raised](Event &) { ++raised; });
        f->report(u"shape#0,1,5"_s, QVariantMap{{u"type"_s, 1}, {u"index"_s, 5}}, o);
        QCOMPARE(page->shapesLength(), 6);
        QVERIFY(!page->shapes().at(0));
        QCOMPARE(raised, 1);
        f->report(u"shape#0,1,5"_s, QVariantMap{{u"type"_s, 2}, {u"index"_s, 5}}, o);
        QCOMPARE(page->shapes().at(5)->type, 2.0);
        QCOMPARE(raised, 2);
        f->report(u"shape#0,1,6"_s, QVariantMap{{u"type"_s, 9}, {u"index"_s, 6}}, o);
        f->report(u"shape#0,1,6"_s, QVariantMap{{u"type"_s, 1}, {u"index"_s, 100001}}, o);
        QCOMPARE(page->shapesLength(), 6);
        QCOMPARE(raised, 2);
        page->reset();
        QCOMPARE(page->shapesLength(), 0);
        QCOMPARE(raised, 2);
        QVERIFY(f->tab()->getPage(2) != f->tab()->getPage(1));
    }

    void fileReadinessIsWrittenOnlyByHolders_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<int>("writes");
        QTest::newRow("holder writes the count") << true << 1;
        QTest::newRow("non-holder applies it locally") << false << 0;
    }
    void fileReadinessIsWrittenOnlyByHolders()
    {
        QFETCH(bool, host);
        EventDispatcher progress;
        WhiteboardModel::installProgressModelMaker([&progress](const QString &, const QString &) { return &progress; });
        f = std::make_unique<WhiteboardFixture>(host ? u"teacher"_s : u"student1"_s, host);
        f->report(u"panel_bg#1"_s, u"simple*deck.pdf"_s);
        WhiteboardModel *t = f->tab(1);
        QVERIFY(t);
        f->takeWrites();
        t->setBackgroundStatus(WhiteboardModel::BACKGROUND_FILE_NOT_AVAILABLE);
        QCOMPARE(t->progressModel(), &progress);
        WhiteboardEvent done(WhiteboardEvent::CHECK_CONTENT_RESULT, 12);
        progress.dispatchEvent(done);
        QTEST(int(f->takeWrites().size()), "writes");
        if (!host) {
            QCOMPARE(t->backgroundStatus(), WhiteboardModel::BACKGROUND_FILE_AVAILABLE);
            QCOMPARE(t->numOfSlides(), 12.0);
        }
        f.reset();
        WhiteboardModel::installProgressModelMaker([](const QString &file, const QString &mode) -> EventDispatcher * {
            return ContentProgressModel::getProgressModelByConvertMode(file, mode);
        });
    }
};

QTEST_GUILESS_MAIN(tst_WhiteboardModel)
#include "tst_WhiteboardModel.moc"
