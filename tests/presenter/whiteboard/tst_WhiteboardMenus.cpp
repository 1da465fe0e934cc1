#include "WhiteboardFixture.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/whiteboard/view/BottomMenubar.h"
#include "presenter/whiteboard/view/MenuRules.h"
#include "presenter/whiteboard/view/TopMenubar.h"
#include "presenter/whiteboard/view/Whiteboard.h"

#include <optional>

namespace {
class TestTopBar : public TopMenubar
{
public:
    using TopMenubar::componentComplete;
};
class TestBottomBar : public BottomMenubar
{
public:
    using BottomMenubar::componentComplete;
};
} // namespace

/// The desktop whiteboard menus: the page field and page buttons, the tool-options bar's state
/// by tool, and the pen writes of its menus.
class tst_WhiteboardMenus : public QObject
{
    Q_OBJECT
    std::unique_ptr<WhiteboardFixture> f;

    FakeSharedObject *openBoard() { return f->connectNow(f->tab()); }

private Q_SLOTS:
    void cleanup() { f.reset(); }

    void pageField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("count");
        QTest::addColumn<int>("page");

        QTest::newRow("7") << u"7"_s << -1.0 << 7;
        QTest::newRow("blanks, sign, trailing letters") << u" +7x"_s << -1.0 << 7;
        QTest::newRow("0") << u"0"_s << -1.0 << 0;
        QTest::newRow("negative") << u"-3"_s << -1.0 << 0;
        QTest::newRow("letters") << u"abc"_s << -1.0 << 0;
        QTest::newRow("empty") << QString() << -1.0 << 0;
        QTest::newRow("Persian digit") << u"۷"_s << -1.0 << 7;
        QTest::newRow("Persian digits") << u"۱۲"_s << 20.0 << 12;
        QTest::newRow("Arabic-Indic digits") << u"٣"_s << -1.0 << 3;
        QTest::newRow("superscript is no digit") << u"²"_s << -1.0 << 0;
        QTest::newRow("above the page count") << u"12"_s << 10.0 << 0;
        QTest::newRow("the last page") << u"10"_s << 10.0 << 10;
        QTest::newRow("huge") << u"99999999999999999999"_s << -1.0 << INT_MAX;
    }

    void pageField()
    {
        QFETCH(QString, text);
        QFETCH(double, count);
        QFETCH(int, page);
        const std::optional<int> read = menurules::pageFromText(text, count);
        QCOMPARE(read.value_or(0), page);
    }

    void toolOptionsState_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("state");

        QTest::newRow("text") << int(WhiteboardModel::TEXT) << u"blankMenubar"_s;
        QTest::newRow("select") << int(WhiteboardModel::SELECT) << u"blankMenubar"_s;
        QTest::newRow("pointer") << int(WhiteboardModel::POINTER) << u"blankMenubar"_s;
        QTest::newRow("eraser") << int(WhiteboardModel::ERASER) << u"blankMenubar"_s;
        QTest::newRow("line") << int(WhiteboardModel::LINE) << u"lineMenubar"_s;
        QTest::newRow("circle") << int(WhiteboardModel::CIRCLE) << u"standardMenubar"_s;
        QTest::newRow("rectangle") << int(WhiteboardModel::RECTANGLE) << u"standardMenubar"_s;
        QTest::newRow("freehand") << int(WhiteboardModel::FREEHAND) << u"freehandMenubar"_s;
        QTest::newRow("white pen") << int(WhiteboardModel::WHITEPEN) << u"whitePenMenubar"_s;
        QTest::newRow("move: unchanged") << int(WhiteboardModel::MOVE) << QString();
        QTest::newRow("hand drag: unchanged") << int(WhiteboardModel::HANDDRAG) << QString();
    }

    void toolOptionsState()
    {
        QFETCH(int, tool);
        QFETCH(QString, state);
        QCOMPARE(menurules::bottomStateForTool(tool).value_or(QString()), state);
    }

    void pageStepsStopAtTheEnds_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("count");
        QTest::addColumn<int>("next");

        QTest::newRow("back from 3") << 3 << -1 << 10.0 << 2;
        QTest::newRow("back from 1") << 1 << -1 << 10.0 << 0;
        QTest::newRow("next on the last") << 10 << 1 << 10.0 << 0;
        QTest::newRow("next, count unknown") << 10 << 1 << -1.0 << 11;
    }

    void pageStepsStopAtTheEnds()
    {
        QFETCH(int, page);
        QFETCH(int, delta);
        QFETCH(double, count);
        QFETCH(int, next);
        QCOMPARE(menurules::steppedPage(page, delta, count).value_or(0), next);
    }

    void theTopBarAsksForPages()
    {
        f = std::make_unique<WhiteboardFixture>();
        FakeSharedObject *board = openBoard();
        TestTopBar bar;
        bar.componentComplete();
        QCOMPARE(bar.model(), f->tab());
        QCOMPARE(bar.viewState(), u"publisher_state"_s);
        bar.pageEntered(u"7"_s);
        // Leaving the field afterwards asks again; a 0 or a letter asks nothing.
        bar.pageEntered(u"7"_s);
        bar.pageEntered(u"0"_s);
        bar.pageEntered(u"x"_s);
        QCOMPARE(f->takeWrites(board), (QStringList{u"page#0=7"_s, u"page#0=7"_s}));
        f->tab()->setCurrentPageIndex(3);
        bar.previousPage();
        QCOMPARE(f->takeWrites(board), QStringList{u"page#0=2"_s});
        QCOMPARE(bar.formatNumber(150), u"۱۵۰"_s);
    }

    void aFollowerTypesAPageForHimself()
    {
        f = std::make_unique<WhiteboardFixture>(u"student1"_s, false);
        FakeSharedObject *board = openBoard();
        TestTopBar bar;
        bar.componentComplete();
        QCOMPARE(bar.viewState(), u"subscriber_state"_s);
        bar.pageEntered(u"۴"_s);
        QVERIFY(f->takeWrites(board).isEmpty());
        QCOMPARE(f->tab()->currentPageIndex(), 4);
    }

    void theToolOptionsBarFollowsTheTabsTool()
    {
        f = std::make_unique<WhiteboardFixture>();
        int available = 0;
        PresenterModel::getInstance()->addEventListener(PresenterModuleEvent::TOOLBAR_AVAILABLE,
                                                        [&](Event &) { ++available; });
        QVERIFY(!BottomMenubar::getInstance());
        TestBottomBar bar;
        bar.componentComplete();
        QCOMPARE(BottomMenubar::getInstance(), &bar);
        QCOMPARE(available, 1);
        QCOMPARE(bar.barState(), u"blankMenubar"_s);
        f->tab()->setSelectedTool(WhiteboardModel::RECTANGLE);
        QCOMPARE(bar.barState(), u"standardMenubar"_s);
        f->tab()->setSelectedTool(WhiteboardModel::CIRCLE);
        QCOMPARE(bar.barState(), u"standardMenubar"_s);
        f->tab()->setSelectedTool(WhiteboardModel::TEXT);
        QCOMPARE(bar.barState(), u"blankMenubar"_s);
        // Another whiteboard tab moves the bar to that tab's tool at once.
        f->report(u"panel_bg#1"_s, u"blank"_s);
        f->report(u"current_panel#"_s, 1);
        f->tab(1)->setSelectedTool(WhiteboardModel::LINE);
        QCOMPARE(bar.model(), f->tab(1));
        QCOMPARE(bar.barState(), u"lineMenubar"_s);
        // The tab left behind no longer moves it.
        f->tab(0)->setSelectedTool(WhiteboardModel::FREEHAND);
        QCOMPARE(bar.barState(), u"lineMenubar"_s);
        // A show raises the event again and does not re-evaluate the state.
        bar.setVisible(false);
        bar.setVisible(true);
        QCOMPARE(available, 1); // not in a window: no show
    }

    void theMenusWriteThePenOfTheCurrentTab()
    {
        f = std::make_unique<WhiteboardFixture>();
        TestBottomBar bar;
        bar.componentComplete();
        // "No border" and "no fill" write -1, kept with all bits set.
        QVERIFY(bar.updatePen(u"lineWidth"_s, 0));
        QVERIFY(bar.updatePen(u"lineColor"_s, -1));
        QCOMPARE(f->tab()->lineWidth(), 0.0);
        QCOMPARE(f->tab()->lineColor(), WhiteboardModel::NO_COLOR);
        QVERIFY(bar.updatePen(u"fillColor"_s, BottomMenubar::colorValue(QColor(0x1976d2))));
        QCOMPARE(f->tab()->fillColor(), 0x1976d2u);
        QCOMPARE(BottomMenubar::colorOf(-1), QColor(Qt::transparent));
        QCOMPARE(BottomMenubar::colorOf(0x1976d2), QColor(0x1976d2));
        // Without a whiteboard tab current, nothing is written.
        f->report(u"current_panel#"_s, 5);
        QVERIFY(!bar.updatePen(u"lineWidth"_s, 7));
        QCOMPARE(f->tab()->lineWidth(), 0.0);
    }
};

QTEST_MAIN(tst_WhiteboardMenus)
#include "tst_WhiteboardMenus.moc"
