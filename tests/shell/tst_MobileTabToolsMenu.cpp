/*
 * Drives the model behind the phone's tools page without any QML and checks what it sends out. A
 * case usually starts a session with a given role, makes a whiteboard tab current, calls the
 * page's actions and reads the recorded commands, the raised events or the queued shared
 * properties. The session and presenter models are singletons shared by the page and the test, so
 * each case builds its state anew and cleanup releases it in a fixed order. Page requests are only
 * recorded: a tab's page moves when the test moves it.
 */
#include "core/alert/Alert.h"
#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/dataaccess/events/FinishClassEvent.h"
#include "presenter/event/PanelChangedEvent.h"
#include "presenter/presenterlivevideo/model/PresenterLiveVideoModel.h"
#include "presenter/whiteboard/event/PageStepChangedEvent.h"
#include "presenter/whiteboard/event/VisibleAreaChangedEvent.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "shell/events/ExitingEvent.h"
#include "shell/mobile/MobileTabToolsMenuModel.h"
#include "support/FakeScheduler.h"
#include "support/FakeShellViews.h"
#include "support/ShellFixture.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

/// The phone tools page's actions on the current whiteboard tab and on the session.
class tst_MobileTabToolsMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<FakeShellViews> m_views;
    std::unique_ptr<User> m_user;
    // QPointer turns null when a box is deleted elsewhere, so cleanup can delete every entry
    // without freeing one twice.
    QList<QPointer<Alert>> m_boxes;

    /// A live phone session whose current user has that role.
    std::unique_ptr<MobileTabToolsMenuModel> startPage(int role = UserRole::TEACHER)
    {
        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        GlobalModel::setInitParams(
            {{QStringLiteral("mode"), QStringLiteral("live")}, {QStringLiteral("platform"), QStringLiteral("mobile")}});
        GlobalModel *global = GlobalModel::getInstance();
        m_user = std::make_unique<User>();
        m_user->setUsername(QStringLiteral("ali"));
        m_user->setRole(role);
        // The session model gets a bare pointer while the fixture keeps ownership, so m_user has
        // to live until the singletons are released.
        global->setCurrentUser(m_user.get());
        auto page = std::make_unique<MobileTabToolsMenuModel>();
        // No QML engine creates the page here, so the test itself makes the call that normally
        // ends a component's creation.
        page->componentComplete();
        return page;
    }

    /// A whiteboard tab at index, made current.
    static WhiteboardModel *showWhiteboard(int index)
    {
        // Constructing the tab is all the registration needed: the presenter model then finds it
        // by its index.
        auto *tab = new WhiteboardModel(index);
        PresenterModel::getInstance()->setCurrentTabIndex(index);
        return tab;
    }

    // Reduces the event to a panel and page pair. The event's numbers are compared as doubles,
    // hence 1.0 and 12.0 in the expected lists.
    static QVariant pageStep(Event &e)
    {
        auto *step = e.as<PageStepChangedEvent>();
        return QVariantList{step->panel, step->page};
    }
    static QVariant visibleArea(Event &e)
    {
        auto *area = e.as<VisibleAreaChangedEvent>();
        return QVariantList{area->panel, area->area.zoom};
    }

private Q_SLOTS:
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        m_views = std::make_unique<FakeShellViews>();
        m_boxes.clear();
        // Boxes are collected instead of shown, so a case can read one and press its buttons.
        Alert::setPresenter([this](Alert *box) { m_boxes << box; });
    }
    void cleanup()
    {
        // The presenter goes first, so nothing raised during the teardown is added to the list
        // being walked below.
        Alert::setPresenter({});
        for (const QPointer<Alert> &box : std::as_const(m_boxes))
            delete box.data();
        // Before m_user, which the session model still points to. The page is a local of each case
        // and is already gone by now.
        releaseShellSingletons();
        m_user.reset();
        m_views.reset();
        m_scheduler.reset();
    }

    void pageFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        // The rows describe a lenient reading: leading blanks are skipped, digits are taken up to
        // the first other character, and text without a leading number gives 0.
        QTest::newRow("12") << QStringLiteral("12") << 12;
        QTest::newRow("leading digits") << QStringLiteral("7abc") << 7;
        QTest::newRow("blanks before") << QStringLiteral("  3") << 3;
        QTest::newRow("letters only") << QStringLiteral("abc") << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        QTest::newRow("negative") << QStringLiteral("-3") << -3;
        QTest::newRow("sign alone") << QStringLiteral("-") << 0;
        QTest::newRow("fraction") << QStringLiteral("2.9") << 2;
        QTest::newRow("Persian digits are no digits here") << QStringLiteral("۱۲") << 0;
        // A number beyond the range of int stops at the largest int; it neither wraps round nor
        // falls back to 0.
        QTest::newRow("too large") << QStringLiteral("99999999999999999999") << std::numeric_limits<int>::max();
    }
    void pageFromText()
    {
        QFETCH(QString, text);
        QTEST(MobileTabToolsMenuModel::pageFromText(text), "page");
    }

    void zoomClamps_data()
    {
        QTest::addColumn<bool>("in");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::newRow("in from 1") << true << 1.0 << 1.08;
        // The limit cuts the step short: 2.96 plus 0.08 would be 3.04, and 2.96 times 1.08 about
        // 3.2, so both end at 3.
        QTest::newRow("in from 2.96 stops at 3") << true << 2.96 << 3.0;
        QTest::newRow("in from 3 stays") << true << 3.0 << 3.0;
        QTest::newRow("out from 1") << false << 1.0 << 0.92;
        QTest::newRow("out from 0.85 stops at 0.8") << false << 0.85 << 0.8;
        QTest::newRow("out from 0.8 stays") << false << 0.8 << 0.8;
    }
    void zoomClamps()
    {
        QFETCH(bool, in);
        QFETCH(double, from);
        QFETCH(double, to);
        CommandRecorder sent(VisibleAreaChangedEvent::VISIBLE_AREA_CHANGED, visibleArea);
        auto page = startPage();
        WhiteboardModel *tab = showWhiteboard(2);
        tab->setZoom(from);
        in ? page->zoomIn() : page->zoomOut();
        // A fuzzy comparison, because a stepped zoom such as 1.08 need not match the literal to
        // the last bit.
        QVERIFY(qFuzzyCompare(tab->zoom(), to));
        // One change sent per press, also at the limit.
        QCOMPARE(sent.records.size(), 1);
        const QVariantList record = sent.records.first().toList();
        // The first entry is the panel, here the index 2 of the tab made above; the second is the
        // zoom after the clamp, not the one asked for.
        QCOMPARE(record.at(0).toDouble(), 2.0);
        QVERIFY(qFuzzyCompare(record.at(1).toDouble(), to));
    }

    void pageControls()
    {
        CommandRecorder sent(PageStepChangedEvent::PAGE_STEP_CHANGED, pageStep);
        auto page = startPage();
        // No whiteboard yet: nothing is sent.
        page->nextPage();
        page->submitPage(QStringLiteral("4"));
        page->zoomIn();
        QVERIFY(sent.records.isEmpty());

        WhiteboardModel *tab = showWhiteboard(1);
        QCOMPARE(page->model(), tab);
        page->submitPage(QStringLiteral("12"));
        page->submitPage(QStringLiteral("12")); // Enter, then leaving the field
        // This and the next two send nothing: "0" and "x" both read as 0, "-3" as -3, and a typed
        // page must be at least 1.
        page->submitPage(QStringLiteral("0"));
        page->submitPage(QStringLiteral("-3"));
        page->submitPage(QStringLiteral("x"));
        QSignalSpy tabState(page.get(), &MobileTabToolsMenuModel::tabStateChanged);
        // Stands for the whiteboard's answer; the page number shown comes from the tab, not from
        // the 12 submitted before.
        tab->setCurrentPageIndex(1);
        QCOMPARE(page->pageNumber(), 1);
        QVERIFY(!tabState.isEmpty());
        page->previousPage(); // page 0: the whiteboard decides
        // Sends 2, not 1: the request for page 0 did not move the tab, so the step still counts
        // from page 1.
        page->nextPage();
        // Two entries come from the repeated "12", as equal submissions are not merged; 0 and 2
        // come from the previous and next buttons.
        QCOMPARE(sent.records, (QVariantList{QVariantList{1.0, 12.0}, QVariantList{1.0, 12.0}, QVariantList{1.0, 0.0},
                                             QVariantList{1.0, 2.0}}));
    }

    void keepsTheLastWhiteboardWhenAnotherTabIsCurrent()
    {
        CommandRecorder sent(PageStepChangedEvent::PAGE_STEP_CHANGED, pageStep);
        auto page = startPage();
        WhiteboardModel *first = showWhiteboard(0);
        // The spy starts after the first whiteboard is taken, so that change is not counted.
        QSignalSpy changed(page.get(), &MobileTabToolsMenuModel::modelChanged);
        new PresenterLiveVideoModel(1);
        PresenterModel::getInstance()->setCurrentTabIndex(1); // the live camera
        PresenterModel::getInstance()->setCurrentTabIndex(7); // none at all
        QCOMPARE(page->model(), first);
        QCOMPARE(changed.count(), 0);
        // Still goes to panel 0, the whiteboard kept, although the presenter's current index is 7.
        page->submitPage(QStringLiteral("3"));
        QCOMPARE(sent.records, (QVariantList{QVariantList{0.0, 3.0}}));

        WhiteboardModel *second = showWhiteboard(2);
        QCOMPARE(page->model(), second);
        // Following again adds no second listener: one change per tab.
        page->follow();
        page->follow();
        showWhiteboard(3);
        // One for tab 2 and one for tab 3; the two calls to follow() add none, since the current
        // tab had not changed.
        QCOMPARE(changed.count(), 2);
    }

    void takesTheCurrentWhiteboardWhenMade()
    {
        // Set here as well, because the tab and the presenter model are made before startPage()
        // runs.
        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        WhiteboardModel *tab = showWhiteboard(0);
        auto page = startPage();
        QCOMPARE(page->model(), tab);
    }

    void addTabAsksForTheNextIndex()
    {
        CommandRecorder sent(PanelChangedEvent::PANEL_CHANGED,
                             [](Event &e) { return QVariant(e.as<PanelChangedEvent>()->panelNo); });
        auto page = startPage();
        // Indices 0 to 3 are taken, so the request must name 4. None of these tabs is made
        // current: adding does not depend on a current whiteboard.
        for (int i = 0; i < 4; ++i)
            new WhiteboardModel(i);
        page->addTab();
        QCOMPARE(sent.records, QVariantList{4});
    }

    void exitRaisesExitingOnTheSessionModel()
    {
        auto page = startPage();
        int raised = 0;
        // The page only raises the event; leaving the application is up to whoever listens on the
        // session model.
        GlobalModel::getInstance()->addEventListener(ExitingEvent::EXITING, [&raised](Event &) { ++raised; });
        page->exit();
        QCOMPARE(raised, 1);
    }

    void finishAsksYesOrNo_data()
    {
        QTest::addColumn<uint>("pressed");
        QTest::addColumn<int>("finishes");
        QTest::newRow("yes finishes the class once") << Alert::YES << 1;
        QTest::newRow("no only closes the box") << Alert::NO << 0;
    }
    void finishAsksYesOrNo()
    {
        QFETCH(uint, pressed);
        CommandRecorder recorder(FinishClassEvent::FINISH_CLASS);
        auto page = startPage();
        page->finishClass();
        QCOMPARE(m_boxes.size(), 1);
        Alert *box = m_boxes.first();
        QCOMPARE(box->message(), GlobalModel::getInstance()->mLang()->FINISH_CLASS_WARNING());
        QCOMPARE(box->title(), QString());
        QCOMPARE(box->flags(), Alert::YES | Alert::NO);
        // The message box's own labels, not the session table's.
        QStringList labels;
        for (const QVariant &button : box->buttons())
            labels << button.toMap().value(QStringLiteral("label")).toString();
        QCOMPARE(labels, (QStringList{QString::fromUtf8("بله"), QString::fromUtf8("خیر")}));
        // Asking alone must send nothing; the command may go out only after the answer.
        QVERIFY(recorder.records.isEmpty());
        // Stands for the user's tap, and the answer is handled within the call, so the count can
        // be read at once.
        box->press(pressed);
        QTEST(int(recorder.records.size()), "finishes");
    }

    void hostBoxIsATeachersOnly_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QStringList>("writes");
        // The shared property's key is "owner#" plus the user name, and its value is the state of
        // the box.
        QTest::newRow("teacher clears it")
            << UserRole::TEACHER << false << QStringList{QStringLiteral("owner#ali=false")};
        QTest::newRow("teacher checks it")
            << UserRole::TEACHER << true << QStringList{QStringLiteral("owner#ali=true")};
        QTest::newRow("student") << UserRole::STUDENT << true << QStringList{};
        // Rank does not help: an administrator writes nothing either, as only the teacher role
        // counts.
        QTest::newRow("administrator") << UserRole::ADMIN << true << QStringList{};
    }
    void hostBoxIsATeachersOnly()
    {
        QFETCH(int, role);
        QFETCH(bool, checked);
        QFETCH(QStringList, writes);
        auto page = startPage(role);
        QCOMPARE(page->isTeacher(), role == UserRole::TEACHER);
        page->setHost(checked);
        QStringList sent;
        // Reads the queue of persistent properties and keeps the "owner" entries, so other
        // properties queued by the session cannot disturb the comparison.
        for (const OzoEvent &e : GlobalModel::getInstance()->mSharedPropertyManager()->persistentEventQ())
            if (e.prefix() == QLatin1String("owner"))
                sent << e.key() + QLatin1Char('=') + e.value().toString();
        // For the other roles the list is empty although setHost() was called, so the model itself
        // refuses the change and does not rely on a disabled check box.
        QCOMPARE(sent, writes);
    }
};

QTEST_GUILESS_MAIN(tst_MobileTabToolsMenu)
#include "tst_MobileTabToolsMenu.moc"
