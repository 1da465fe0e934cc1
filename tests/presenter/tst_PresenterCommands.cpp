/*
 * Drives PresenterModel as a client of a fake media server and compares its writes, in order. Most
 * tests build a PresenterFixture, open the presenter and set a starting state with tabs(), which
 * reports keys and then empties the write log. takeWrites() shows what a command sent, and echo()
 * plays those writes back as the server would, which is when a following holder's own view moves.
 * In the panel_bg and panel_state keys, the number after the hash is the tab's index.
 */
#include "PresenterFixture.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/events/GrantUserEvent.h"
#include "presenter/event/ClosePanelEvent.h"
#include "presenter/event/PanelChangedEvent.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/model/PresenterModule.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

/// The presenter's commands over a fake media server: what a holder writes and in which order,
/// that views change only on the server's echo, that a non-holder's choices stay local, and who
/// may hand out the presenter grant.
class tst_PresenterCommands : public QObject
{
    Q_OBJECT
    std::unique_ptr<PresenterFixture> f;

    // Splits each entry at its first equals sign: panel_bg#0=blank reports the value blank under
    // the key panel_bg#0. Each entry needs that sign, since without it indexOf() gives -1 and the
    // whole text would be both key and value. Values go in as text, even the index in
    // current_panel#.
    void tabs(const QStringList &keys)
    {
        for (const QString &k : keys) {
            const qsizetype eq = k.indexOf(QLatin1Char('='));
            f->report(k.left(eq), k.mid(eq + 1));
        }
        // Drops what the reports themselves caused to be written, so the next takeWrites() holds
        // only the writes of the command under test.
        f->takeWrites();
    }

private Q_SLOTS:
    void cleanup() { f.reset(); }

    void closeOrder_data()
    {
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<int>("close");
        QTest::addColumn<QStringList>("written");
        const QStringList three{u"panel_bg#0=blank"_s, u"panel_bg#1=blank"_s, u"panel_bg#2=blank"_s};
        // Tab 1 closes and 2 is the next open one. In each of these rows the closing is written
        // before the move.
        QTest::newRow("the middle tab moves everyone to the next")
            << (three + QStringList{u"current_panel#=1"_s}) << 1
            << QStringList{u"panel_state#1=true"_s, u"current_panel#=2"_s};
        // Tab 0 is current, yet closing 1 sends everyone to 2: the search starts from the tab
        // being closed, not from the current one.
        QTest::newRow("a tab that is not current moves everyone too")
            << (three + QStringList{u"current_panel#=0"_s}) << 1
            << QStringList{u"panel_state#1=true"_s, u"current_panel#=2"_s};
        // Nothing follows tab 2, so the search goes on from the start and finds 0.
        QTest::newRow("the last tab goes back to the first")
            << (three + QStringList{u"current_panel#=0"_s}) << 2
            << QStringList{u"panel_state#2=true"_s, u"current_panel#=0"_s};
        // Tab 1 is closed already, so closing 0 leaves none to move to, and -1 stands for no
        // current tab.
        QTest::newRow("the only open tab leaves no current tab")
            << QStringList{u"panel_bg#0=blank"_s, u"panel_state#1=true"_s, u"current_panel#=0"_s} << 0
            << QStringList{u"panel_state#0=true"_s, u"current_panel#=-1"_s};
        // Slot 1 never got a panel_bg, so it holds nothing to show and the search goes on to 2.
        QTest::newRow("an empty slot is passed over")
            << QStringList{u"panel_bg#0=blank"_s, u"panel_bg#2=blank"_s, u"current_panel#=0"_s} << 0
            << QStringList{u"panel_state#0=true"_s, u"current_panel#=2"_s};
        QTest::newRow("a closed tab is passed over")
            << (three + QStringList{u"panel_state#1=true"_s, u"current_panel#=0"_s}) << 0
            << QStringList{u"panel_state#0=true"_s, u"current_panel#=2"_s};
    }
    void closeOrder()
    {
        QFETCH(QStringList, tabs);
        QFETCH(int, close);
        f = std::make_unique<PresenterFixture>();
        f->openPresenter();
        // The fetched list hides the helper of the same name, hence this->.
        this->tabs(tabs);
        ClosePanelEvent(close).dispatch();
        // No echo is played, so the rows compare only what goes out and say nothing of the
        // holder's view.
        QTEST(f->takeWrites(), "written");
    }

    void aTabBeingClosedIsNeverTheNextTab()
    {
        f = std::make_unique<PresenterFixture>();
        f->openPresenter();
        tabs({u"panel_bg#0=blank"_s, u"panel_bg#1=blank"_s, u"panel_bg#2=blank"_s, u"current_panel#=0"_s});
        // Two closes before the server answers: the second must not send everyone to the first.
        ClosePanelEvent(1).dispatch();
        ClosePanelEvent(2).dispatch();
        // Closing 1 moves everyone to 2. Closing 2 then finds nothing after it and goes back to 0,
        // the one tab still open.
        QCOMPARE(f->takeWrites(), (QStringList{u"panel_state#1=true"_s, u"current_panel#=2"_s, u"panel_state#2=true"_s,
                                               u"current_panel#=0"_s}));
        f->echo();
        PresenterModel *m = PresenterModel::getInstance();
        // The echo plays back all four writes, and the later current_panel#, 0, is the one that
        // stands.
        QCOMPARE(m->currentTabIndex(), 0);
        QCOMPARE(m->visibleTabs().size(), 1);
        // Picking a closing tab does nothing.
        PanelChangedEvent(1).dispatch();
        QVERIFY(f->takeWrites().isEmpty());
    }

    void aHolderChangesViewOnlyOnTheEcho()
    {
        f = std::make_unique<PresenterFixture>();
        f->openPresenter();
        PresenterModel *m = PresenterModel::getInstance();
        PresenterModel::getInstance()->addPanel();
        // Adding a tab writes only the index of the new slot. Its content follows later, when
        // share() writes panel_bg.
        QCOMPARE(f->takeWrites(), QStringList{u"current_panel#=0"_s});
        // Without the echo nothing has moved yet: there is no tab, and the state is still blank.
        QCOMPARE(m->tabsLength(), 0);
        QCOMPARE(m->presenterState(), QStringLiteral("blank_state"));
        f->echo();
        QCOMPARE(m->currentTabIndex(), 0);
        QCOMPARE(m->presenterState(), QStringLiteral("init_state"));
        // An empty slot is already a current module with a caption of its own, although nothing
        // has been shared into it.
        QCOMPARE(m->getPresenterModule()->caption(), QString::fromUtf8("نمای جدید"));

        m->share(QStringLiteral("blank"));
        // share() fills the current slot, here 0, and again the state changes only after the echo.
        QCOMPARE(f->takeWrites(), QStringList{u"panel_bg#0=blank"_s});
        QCOMPARE(m->presenterState(), QStringLiteral("init_state"));
        f->echo();
        QCOMPARE(m->presenterState(), QStringLiteral("whiteboard_state"));

        // A holder who stopped following changes his own view only; nothing waits to go out
        // stale when he follows again.
        m->setSync(false);
        m->addPanel();
        QCOMPARE(m->mSharedPropertyManager()->persistentEventQ().size(), 0);
        QCOMPARE(m->currentTabIndex(), 1);
        // The new slot is index 1, but an empty slot is not counted, so the length stays 1 until
        // share() fills it below.
        QCOMPARE(m->tabsLength(), 1);
        m->choosePanel(0);
        QCOMPARE(m->currentTabIndex(), 0);
        QCOMPARE(m->mSharedPropertyManager()->persistentEventQ().size(), 0);
        // Filling a tab and closing one are his own view's too.
        m->choosePanel(1);
        m->share(QStringLiteral("blank"));
        QCOMPARE(m->presenterState(), QStringLiteral("whiteboard_state"));
        QCOMPARE(m->tabsLength(), 2);
        m->closePanel(0);
        QVERIFY(m->isTabClosed(0));
        // The next open tab after 0 is 1, which is current already, so the closing does not move
        // him.
        QCOMPARE(m->currentTabIndex(), 1);
        QCOMPARE(m->mSharedPropertyManager()->persistentEventQ().size(), 0);
        // The manager queues persistent and transient events apart, so both queues have to be
        // empty.
        QCOMPARE(m->mSharedPropertyManager()->transientEventQ().size(), 0);
    }

    void aNonHolderPicksLocallyUntilTheNextReport()
    {
        f = std::make_unique<PresenterFixture>(QStringLiteral("student1"), false);
        f->openPresenter();
        PresenterModel *m = PresenterModel::getInstance();
        tabs({u"panel_bg#0=blank"_s, u"panel_bg#1=blank"_s, u"current_panel#=0"_s});
        m->choosePanel(1);
        QVERIFY(f->takeWrites().isEmpty());
        // His choice takes effect at once, without an echo, because nothing was sent that could
        // come back.
        QCOMPARE(m->currentTabIndex(), 1);
        // The server's index is the same 0 as before, yet the report must still be applied, since
        // his own choice has moved him to 1.
        f->report(QStringLiteral("current_panel#"), 0.0);
        QCOMPARE(m->currentTabIndex(), 0);

        // Add only makes an empty slot current on his own client; close does nothing.
        m->addPanel();
        m->closePanel(0);
        QVERIFY(f->takeWrites().isEmpty());
        QCOMPARE(m->presenterState(), QStringLiteral("blank_state"));
        QVERIFY(!m->isTabClosed(0));

        // Not following, the presenter's next change does not bring him back.
        m->choosePanel(1);
        m->setSync(false);
        // The object behind this pointer has been closed by setSync(false), as the state below
        // shows, so the fixture lets go of it.
        f->presenter = nullptr;
        QCOMPARE(m->currentTabIndex(), 1);
        QCOMPARE(m->mSharedPropertyManager()->state(), SharedPropertyManager::State::Closed);
        // Following again opens the object at once; its first report brings him back.
        m->setSync(true);
        // The request has gone out and this test gives no answer, so the state stops at
        // Registering.
        QCOMPARE(m->mSharedPropertyManager()->state(), SharedPropertyManager::State::Registering);
    }

    void followingAgainReappliesEveryStoredKey()
    {
        f = std::make_unique<PresenterFixture>(QStringLiteral("student1"), false);
        f->openPresenter();
        PresenterModel *m = PresenterModel::getInstance();
        tabs({u"panel_bg#0=blank"_s, u"panel_bg#1=blank"_s, u"current_panel#=0"_s});
        // Kept only to compare addresses at the end. The old module may be gone by then, so it
        // must not be dereferenced.
        auto *before = m->getModuleByIndex(0);
        m->setSync(false);
        m->choosePanel(1);
        QCOMPARE(m->currentTabIndex(), 1);
        m->setSync(true);
        // The object opens again at once; its first report carries every stored key.
        const int call = int(f->connection->calls.size()) - 1;
        // The last call is the one setSync(true) made. Checking its method ensures that answer()
        // below answers the right request.
        QCOMPARE(f->connection->calls.at(call).method, u"registerSharedObject"_s);
        f->connection->answer(call);
        FakeSharedObject *again = f->connection->lastObject();
        // The values are stored first and announced afterwards in one report, so each change finds
        // its value in place.
        again->serverSet(u"panel_bg#0"_s, u"blank"_s);
        again->serverSet(u"panel_bg#1"_s, u"blank"_s);
        again->serverSet(u"current_panel#"_s, 0.0);
        // current_panel# is announced between the two tabs, so the result must not depend on every
        // tab arriving before the index.
        again->report({{SharedObjectSync::Kind::Change, u"panel_bg#0"_s},
                       {SharedObjectSync::Kind::Change, u"current_panel#"_s},
                       {SharedObjectSync::Kind::Change, u"panel_bg#1"_s}});
        QCOMPARE(m->currentTabIndex(), 0);
        QCOMPARE(m->presenterState(), u"whiteboard_state"_s);
        // A different module shows that the key was applied again and not skipped for having the
        // same value.
        QVERIFY(m->getModuleByIndex(0) != before);
        QCOMPARE(m->visibleTabs().size(), 2);
    }

    void leavingFullScreenByOtherMeansEndsContentFullScreen()
    {
        f = std::make_unique<PresenterFixture>();
        // The presenter is not opened here, because full screen is changed and checked on this
        // client alone.
        PresenterModel *m = PresenterModel::getInstance();
        QSignalSpy changed(m, &PresenterModel::contentFullScreenChanged);
        m->setContentFullScreen(true);
        QVERIFY(GlobalModel::getInstance()->contentFullScreen());
        // A report that full screen is on must leave the content full screen. Only the report that
        // it is off ends it.
        m->stageDisplayChanged(true);
        QVERIFY(m->contentFullScreen());
        m->stageDisplayChanged(false);
        QVERIFY(!GlobalModel::getInstance()->contentFullScreen());
        // One signal for setContentFullScreen(true) and one for the end; the report in between
        // adds none.
        QCOMPARE(changed.count(), 2);
    }

    void grantsComeFromHostsOnlyAndKeepTheSessionOwners_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("host grants a student") << true << u"student1"_s << QStringList{u"@grant#student1=true"_s};
        // The acting user is student1 here, and student2 is the one he tries to grant.
        QTest::newRow("a student grants nobody") << false << u"student2"_s << QStringList();
        // The key is @grant# followed by the username, so a hash inside the name would blur where
        // the name begins.
        QTest::newRow("a name with a hash") << true << u"a#b"_s << QStringList();
        QTest::newRow("a name with a comma") << true << u"a,b"_s << QStringList();
        QTest::newRow("a name that reads as transient") << true << u"@x"_s << QStringList();
        QTest::newRow("no name") << true << u""_s << QStringList();
    }
    void grantsComeFromHostsOnlyAndKeepTheSessionOwners()
    {
        QFETCH(bool, host);
        QFETCH(QString, username);
        f = std::make_unique<PresenterFixture>(host ? QStringLiteral("teacher") : QStringLiteral("student1"), host);
        f->openPresenter();
        // Never called directly: it has to be alive when the grant event is dispatched.
        ConnectionControl control;
        GrantUserEvent(username, 0, 0, 1, 0, 0, 0).dispatch();
        QTEST(f->takeWrites(), "written");
    }

    void grantKeysReachEveryTabAndThePointer()
    {
        f = std::make_unique<PresenterFixture>(QStringLiteral("student1"), false);
        f->openPresenter();
        // The tab is made before the grant arrives, so the report has to reach a module that
        // exists already.
        tabs({u"panel_bg#0=blank"_s});
        PresenterModel *m = PresenterModel::getInstance();
        PresenterModule *tab = m->getModuleByIndex(0);
        QVERIFY(!tab->hasPermission());
        QVERIFY(!PointerModel::getInstance()->hasPermission());
        f->report(QStringLiteral("@grant#student1"), true);
        QVERIFY(m->hasPermission());
        QVERIFY(tab->hasPermission());
        QVERIFY(PointerModel::getInstance()->hasPermission());
        // A key that names no sound user is not taken.
        f->report(QStringLiteral("@grant#@student1"), false);
        // Had the second @ been dropped from the name, that report would have ended student1's
        // grant.
        QVERIFY(m->hasPermission());
        f->report(QStringLiteral("@grant#student1"), false);
        QVERIFY(!m->hasPermission());
        QVERIFY(!PointerModel::getInstance()->hasPermission());
    }

    void aSessionOwnerKeepsThePresenterWithoutAGrant()
    {
        f = std::make_unique<PresenterFixture>();
        f->openPresenter();
        // The grant is given and taken back, so the permission checked afterwards can rest only on
        // his being an owner.
        f->report(QStringLiteral("@grant#teacher"), true);
        f->report(QStringLiteral("@grant#teacher"), false);
        QVERIFY(PresenterModel::getInstance()->hasPermission());
        QVERIFY(PresenterModel::getInstance()->isUserOwner(&f->user));
    }

    void aChosenFileFillsThePlaceholderItWasChosenFor_data()
    {
        QTest::addColumn<QString>("kind");
        // The key and value reported between the opening of the chooser and its answer. When
        // empty, nothing is reported.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("file, nothing happened")
            << u"simple"_s << u""_s << QStringList{u"panel_bg#1=simple*notes.pdf"_s};
        // The answer goes to slot 1, current when share() was called, and not to slot 0, which is
        // current by the time it arrives.
        QTest::newRow("file, another tab became current")
            << u"simple"_s << u"current_panel#=0"_s << QStringList{u"panel_bg#1=simple*notes.pdf"_s};
        // Slot 1 has content by the time the answer comes, and a late choice must not replace it.
        QTest::newRow("file, the placeholder was filled") << u"simple"_s << u"panel_bg#1=blank"_s << QStringList();
        QTest::newRow("file, the placeholder was closed") << u"simple"_s << u"panel_state#1=true"_s << QStringList();
        QTest::newRow("camera, another tab became current")
            << u"live_video"_s << u"current_panel#=0"_s << QStringList{u"panel_bg#1=live_video*notes.pdf"_s};
        QTest::newRow("camera, the placeholder was closed")
            << u"live_video"_s << u"panel_state#1=true"_s << QStringList();
    }
    void aChosenFileFillsThePlaceholderItWasChosenFor()
    {
        QFETCH(QString, kind);
        QFETCH(QString, meanwhile);
        f = std::make_unique<PresenterFixture>();
        f->openPresenter();
        // Slot 1 is current but has no panel_bg, which makes it the placeholder that share() is
        // asked to fill.
        tabs({u"panel_bg#0=blank"_s, u"current_panel#=1"_s});
        // Keeps the chooser's callback, so the test decides when the answer comes and what happens
        // before it.
        ShareChoosers::Answer pending;
        QStringList offered;
        QString caption;
        ShareChoosers::installFileChooser(
            [&](int, const QStringList &ext, const QString &cap, ShareChoosers::Answer a) {
                offered = ext;
                caption = cap;
                pending = std::move(a);
            });
        // The kind simple goes to the file chooser and live_video to this one. Both leave their
        // callback in pending, so the rest of the test serves both kinds.
        ShareChoosers::installOwnerChooser([&](ShareChoosers::Answer a) { pending = std::move(a); });
        PresenterModel::getInstance()->share(kind);
        QVERIFY(pending);
        if (kind == QLatin1String("simple")) {
            QCOMPARE(offered, (QStringList{u"pdf"_s, u"ppt"_s, u"pptx"_s, u"pps"_s, u"ppsx"_s, u"doc"_s, u"docx"_s,
                                           u"xls"_s, u"xlsx"_s}));
            QCOMPARE(caption, QStringLiteral("PDF, Word, PowerPoint, Excel"));
        }
        // tabs() empties the write log as well, so the writes compared at the end come from the
        // answer.
        if (!meanwhile.isEmpty())
            tabs({meanwhile});
        // The answer is joined to the kind with an asterisk, as in simple*notes.pdf, and written
        // as slot 1's panel_bg.
        pending(QStringLiteral("notes.pdf"));
        QTEST(f->takeWrites(), "written");
    }

    void aCancelledChooserWritesNothing()
    {
        f = std::make_unique<PresenterFixture>();
        f->openPresenter();
        tabs({u"current_panel#=0"_s});
        // This chooser answers at once, from inside share(), with the empty value that stands for
        // a cancel.
        ShareChoosers::installFileChooser(
            [](int, const QStringList &, const QString &, ShareChoosers::Answer a) { a({}); });
        PresenterModel::getInstance()->share(QStringLiteral("simple"));
        QVERIFY(f->takeWrites().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_PresenterCommands)
#include "tst_PresenterCommands.moc"
