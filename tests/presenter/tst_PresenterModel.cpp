/*
 * Feeds shared-property keys through PresenterEventLoader into the single PresenterModel instance
 * and checks what the model then reports. State lives in that singleton, so a new fixture is built
 * before every data row and dropped after it, and each row starts with no tabs and current index
 * -1. Most tests go through apply(), which sends the keys in list order; tests that need typed or
 * missing values build an OzoEvent themselves. CountingTab stands in for a real tab where the
 * number of disconnects matters.
 */
#include "PresenterFixture.h"
#include "presenter/eventmanager/PresenterEventLoader.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/model/PresenterModule.h"
#include "presenter/presenterlivevideo/model/PresenterLiveVideoModel.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

/// Keys as the loader sees them: "prefix#params=value".
void apply(const QStringList &keys)
{
    // The loader lives only for this call; whatever has to survive between two apply() calls must
    // be held outside it.
    PresenterEventLoader loader(PresenterModel::getInstance());
    for (const QString &k : keys) {
        // Splits at the first '=', so "panel_bg#0=blank" gives the key "panel_bg#0" and the value
        // "blank", and a later '=' stays in the value. An entry without '=' would become its own
        // value, because left(-1) returns the whole string; each entry therefore needs one.
        const qsizetype eq = k.indexOf(QLatin1Char('='));
        OzoEvent e;
        // The value is passed as text here, so "current_panel#=2" also tests that the loader turns
        // text into a number. Doubles and booleans are covered by
        // wireNumbersOutsideTheTabsAreDropped().
        loader.handleEvent(e.initByKey(k.left(eq), k.mid(eq + 1)));
    }
}

// Keeps the order of visibleTabs(), so a comparison checks the order of the tabs as well as which
// ones are shown.
QList<int> visibleIndices()
{
    QList<int> out;
    for (const PresenterModule *tab : PresenterModel::getInstance()->visibleTabs())
        out << tab->index();
    return out;
}

/// A tab that records its disconnects.
class CountingTab : public PresenterModule
{
public:
    using PresenterModule::PresenterModule;
    // Replaces the base behaviour and does not call it, so the count is the only effect of a
    // disconnect.
    void disconnect() override { ++disconnects; }
    int disconnects = 0;
};

} // namespace

/// The presenter model as the loader drives it: tab slots, visible tabs, the presenter state,
/// the current tab and what the loader refuses to take from the wire.
class tst_PresenterModel : public QObject
{
    Q_OBJECT
    std::unique_ptr<PresenterFixture> f;

private Q_SLOTS:
    // Qt Test calls this before every data row, not just once per function. The fixture has to
    // exist before the model's components are initialised.
    void init()
    {
        f = std::make_unique<PresenterFixture>();
        PresenterModel::getInstance()->initComponents();
    }
    // Runs after a failed row too, so one failure does not leak tabs into the next row.
    void cleanup() { f.reset(); }

    // A current index of -1 means no tab is current. The state depends on the index and on what
    // its slot holds, so a row can end in blank_state with a valid index.
    void presenterStateFollowsTheCurrentTab_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("current");
        QTest::newRow("nothing yet") << QStringList() << u"blank_state"_s << -1;
        QTest::newRow("a new tab is a placeholder") << QStringList{u"current_panel#=0"_s} << u"init_state"_s << 0;
        QTest::newRow("placeholder filled with a whiteboard")
            << QStringList{u"current_panel#=0"_s, u"panel_bg#0=blank"_s} << u"whiteboard_state"_s << 0;
        // Slot 2 is filled while nothing is current, and slots 0 and 1 stay empty. The later
        // current_panel# key must find the whiteboard there and not put a placeholder over it.
        QTest::newRow("content before the current key")
            << QStringList{u"panel_bg#2=simple*a.pdf"_s, u"current_panel#=2"_s} << u"whiteboard_state"_s << 2;
        QTest::newRow("live camera") << QStringList{u"current_panel#=1"_s, u"panel_bg#1=live_video*ali"_s}
                                     << u"usermedia_state"_s << 1;
        // deskshare makes no tab: the placeholder from the first key is removed, but index 0 stays
        // current, hence blank_state with 0 and not -1.
        QTest::newRow("desk share empties the slot")
            << QStringList{u"current_panel#=0"_s, u"panel_bg#0=deskshare"_s} << u"blank_state"_s << 0;
        QTest::newRow("no current tab") << QStringList{u"current_panel#=0"_s, u"current_panel#=-1"_s}
                                        << u"blank_state"_s << -1;
        // The closed flag hides a tab but does not move the current index, so its whiteboard still
        // decides the state.
        QTest::newRow("current tab closed elsewhere stays current")
            << QStringList{u"current_panel#=0"_s, u"panel_bg#0=blank"_s, u"panel_state#0=true"_s}
            << u"whiteboard_state"_s << 0;
        // The blank before the 3 is deliberate: the number must be read despite it.
        QTest::newRow("text numbers are read too") << QStringList{u"current_panel#= 3"_s} << u"init_state"_s << 3;
    }
    void presenterStateFollowsTheCurrentTab()
    {
        QFETCH(QStringList, keys);
        apply(keys);
        PresenterModel *m = PresenterModel::getInstance();
        QTEST(m->presenterState(), "state");
        QTEST(m->currentTabIndex(), "current");
        // The static function, given the same index and module, must agree with the state the
        // model reports.
        QCOMPARE(PresenterModel::presenterStateFor(m->currentTabIndex(), m->getPresenterModule()), m->presenterState());
    }

    // The length is the highest slot used plus one, so it counts empty and closed slots, while the
    // visible list leaves both out.
    void visibleTabs_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<int>("length");
        QTest::newRow("three tabs, the middle one closed")
            << QStringList{u"panel_bg#0=blank"_s, u"panel_bg#1=blank"_s, u"panel_bg#2=blank"_s, u"panel_state#1=true"_s}
            << QList<int>{0, 2} << 3;
        // The current key makes a placeholder at 4, and slots 1 to 3 stay empty: two visible tabs,
        // length 5.
        QTest::newRow("empty slots count in the length only")
            << QStringList{u"panel_bg#0=blank"_s, u"current_panel#=4"_s} << QList<int>{0, 4} << 5;
        QTest::newRow("a closed flag for an empty slot makes a closed placeholder")
            << QStringList{u"panel_state#3=true"_s} << QList<int>{} << 4;
        // The closed flag belongs to the index and outlives the placeholder: the whiteboard that
        // takes slot 0 afterwards is closed as well.
        QTest::newRow("a tab made for a closed index is closed too")
            << QStringList{u"panel_state#0=true"_s, u"panel_bg#0=blank"_s} << QList<int>{} << 1;
        QTest::newRow("reopened flag brings the tab back at once")
            << QStringList{u"panel_bg#0=blank"_s, u"panel_bg#1=blank"_s, u"panel_state#0=true"_s,
                           u"panel_state#0=false"_s}
            << QList<int>{0, 1} << 2;
        // Slot 1 loses its tab but is not cut off the end, so the length stays 2.
        QTest::newRow("a kind without a tab empties its slot")
            << QStringList{u"panel_bg#0=blank"_s, u"panel_bg#1=blank"_s, u"panel_bg#1=deskshare"_s} << QList<int>{0}
            << 2;
    }
    void visibleTabs()
    {
        QFETCH(QStringList, keys);
        apply(keys);
        QTEST(visibleIndices(), "visible");
        QTEST(PresenterModel::getInstance()->tabsLength(), "length");
    }

    // Each row sends one key to an empty model. Length 0 means the key made no slot; an accepted
    // index n gives n + 1.
    void wireNumbersOutsideTheTabsAreDropped_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("length");
        // The largest 32-bit int: adding one to it for a length would overflow, so it has to be
        // refused before any slot is made.
        QTest::newRow("huge current tab") << u"current_panel#"_s << QVariant(2147483647.0) << 0;
        QTest::newRow("current tab far beyond any class") << u"current_panel#"_s << QVariant(10000.0) << 0;
        QTest::newRow("current tab of a tab not reported yet") << u"current_panel#"_s << QVariant(65.0) << 66;
        // The last index accepted. 9999 gives 10000 slots, while the 10000 of the row above is
        // dropped.
        QTest::newRow("current tab at the limit") << u"current_panel#"_s << QVariant(9999.0) << 10000;
        // A fraction is dropped, not rounded to tab 1 or 2.
        QTest::newRow("fractional current tab") << u"current_panel#"_s << QVariant(1.5) << 0;
        QTest::newRow("not a number") << u"current_panel#"_s << QVariant(qQNaN()) << 0;
        QTest::newRow("infinite") << u"current_panel#"_s << QVariant(qInf()) << 0;
        QTest::newRow("text that is no number") << u"current_panel#"_s << QVariant(QStringLiteral("two")) << 0;
        // -1 is the valid "no current tab", so -2 is the first value below the range.
        QTest::newRow("below none") << u"current_panel#"_s << QVariant(-2.0) << 0;
        QTest::newRow("huge tab parameter") << u"panel_bg#99999999"_s << QVariant(QStringLiteral("blank")) << 0;
        QTest::newRow("negative tab parameter") << u"panel_state#-1"_s << QVariant(true) << 0;
        QTest::newRow("tab parameter that is no number") << u"panel_state#x"_s << QVariant(true) << 0;
        QTest::newRow("file readiness beyond any class") << u"file_ready#10000"_s << QVariant(3.0) << 0;
        QTest::newRow("content of a tab far past the known ones")
            << u"panel_bg#100"_s << QVariant(QStringLiteral("blank")) << 101;
    }
    void wireNumbersOutsideTheTabsAreDropped()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        PresenterEventLoader loader(PresenterModel::getInstance());
        OzoEvent e;
        loader.handleEvent(e.initByKey(key, value));
        QTEST(PresenterModel::getInstance()->tabsLength(), "length");
    }

    void settingTheCurrentTabDisconnectsTheTabItLeaves()
    {
        PresenterModel *m = PresenterModel::getInstance();
        // Constructing a tab with its index is enough for the model to find it; no call adds it.
        auto *first = new CountingTab(0);
        auto *second = new CountingTab(1);
        QSignalSpy changed(m, &PresenterModel::currentTabIndexChanged);
        int panelChanged = 0;
        m->addEventListener(PresenterModuleEvent::PANEL_CHANGED, [&](Event &) { ++panelChanged; });
        m->setCurrentTabIndex(0);
        m->setCurrentTabIndex(1);
        QCOMPARE(first->disconnects, 1);
        // The same index again: the current tab is disconnected for the views to connect it anew.
        m->setCurrentTabIndex(1);
        QCOMPARE(second->disconnects, 1);
        // Selecting 0, 1 and 1 again sends PANEL_CHANGED three times, but currentTabIndexChanged
        // fires only for the two real changes, -1 to 0 and 0 to 1.
        QCOMPARE(panelChanged, 3);
        QCOMPARE(changed.count(), 2);
    }

    void aReplacedTabIsDisconnectedFirst()
    {
        auto *old = new CountingTab(0);
        PresenterModel::getInstance()->setCurrentTabIndex(0);
        apply({u"panel_bg#0=blank"_s});
        // Read after the swap, so this relies on the replaced tab not being deleted at once.
        QCOMPARE(old->disconnects, 1);
        // The index was not set again, so the new whiteboard has become the current tab by taking
        // slot 0.
        QVERIFY(qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getPresenterModule()));
    }

    // The value is a kind, optionally followed by a star and a file name; the file name also
    // serves as the caption.
    void contentKeysMakeTheirTabs_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("file");
        QTest::newRow("blank") << u"blank"_s << QString::fromUtf8("تخته سفید") << u""_s;
        QTest::newRow("slides") << u"simple*report.pdf"_s << u"report.pdf"_s << u"report.pdf"_s;
        // Only the part between the first and second star counts: "simple*a*b.pdf" gives "a", and
        // "b.pdf" is lost.
        QTest::newRow("a name holding a star is read up to it") << u"simple*a*b.pdf"_s << u"a"_s << u"a"_s;
        QTest::newRow("empty name") << u"animated*"_s << u""_s << u""_s;
    }
    void contentKeysMakeTheirTabs()
    {
        QFETCH(QString, value);
        apply({QStringLiteral("panel_bg#0=") + value});
        auto *tab = qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getModuleByIndex(0));
        QVERIFY(tab);
        QTEST(tab->caption(), "caption");
        QTEST(tab->backgroundFile(), "file");
        QCOMPARE(tab->state(), QStringLiteral("whiteboard_state"));
    }

    // Only the simple kind takes its slide count from file_ready. A blank board keeps 100 whatever
    // is sent, and an animated one keeps -1; for both, the number changes just the status.
    void fileReadinessReachesTheWhiteboard_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("slides");
        QTest::newRow("converted slides") << u"simple*a.pdf"_s << 12 << u"background_file_available"_s << 12;
        QTest::newRow("conversion running") << u"simple*a.pdf"_s << 0 << u"background_file_not_available"_s << 0;
        QTest::newRow("blank board takes the status only") << u"blank"_s << 5 << u"background_file_available"_s << 100;
        QTest::newRow("animated takes the status only")
            << u"animated*a.ppt"_s << 7 << u"background_file_available"_s << -1;
    }
    void fileReadinessReachesTheWhiteboard()
    {
        QFETCH(QString, kind);
        QFETCH(int, pages);
        apply({QStringLiteral("panel_bg#0=") + kind, QStringLiteral("file_ready#0=%1").arg(pages)});
        auto *tab = qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getModuleByIndex(0));
        QTEST(tab->backgroundStatus(), "status");
        // The cast matches the int column, as QTEST needs both sides to have the same type.
        QTEST(int(tab->numOfSlides()), "slides");
    }

    // The page count for tab 1 comes before its content and makes no tab. reset() clears the tabs
    // and the current index but must keep that count, so the whiteboard made later starts with 9
    // slides.
    void fileReadinessBeforeItsTabIsKeptAcrossAReset()
    {
        apply({u"file_ready#1=9"_s, u"panel_bg#0=blank"_s, u"current_panel#=0"_s});
        PresenterModel *m = PresenterModel::getInstance();
        QVERIFY(!m->getModuleByIndex(1));
        m->reset();
        QCOMPARE(m->tabsLength(), 0);
        QCOMPARE(m->currentTabIndex(), -1);
        QCOMPARE(m->presenterState(), QStringLiteral("blank_state"));
        QVERIFY(m->visibleTabs().isEmpty());
        apply({u"panel_bg#1=simple*b.pdf"_s});
        QCOMPARE(qobject_cast<WhiteboardModel *>(m->getModuleByIndex(1))->numOfSlides(), 9);
    }

    void liveCameraTabTakesItsCaptionWhenTheUserArrives()
    {
        QString known;
        // The lookup reads known by reference, so the test can let the user "arrive" by assigning
        // a name and calling attendanceChanged().
        PresenterModuleFactory::installFullNameLookup(
            [&known](const QString &user) { return user == QLatin1String("ali") ? known : QString(); });
        apply({u"panel_bg#0=live_video*ali"_s, u"panel_bg#1=live_video"_s});
        auto *tab = qobject_cast<PresenterLiveVideoModel *>(PresenterModel::getInstance()->getModuleByIndex(0));
        QVERIFY(tab);
        QCOMPARE(tab->owner(), QStringLiteral("ali"));
        QCOMPARE(tab->caption(), QString());
        PresenterModuleFactory::getInstance()->attendanceChanged();
        // A change in attendance that still yields no name must leave the caption empty, without
        // falling back to the user id.
        QCOMPARE(tab->caption(), QString());
        known = QString::fromUtf8("علی رضایی");
        PresenterModuleFactory::getInstance()->attendanceChanged();
        QCOMPARE(tab->caption(), known);
        QCOMPARE(qobject_cast<PresenterLiveVideoModel *>(PresenterModel::getInstance()->getModuleByIndex(1))->owner(),
                 QString());
    }

    // A key sent without a value counts as deleted. Neither it nor a prefix the loader doesn't
    // handle may create a slot.
    void deletedAndUnknownKeysChangeNothing()
    {
        PresenterEventLoader loader(PresenterModel::getInstance());
        OzoEvent deleted;
        loader.handleEvent(deleted.initByKey(QStringLiteral("current_panel#")));
        OzoEvent unknown;
        loader.handleEvent(unknown.initByKey(QStringLiteral("cursor_location#"), 3));
        QCOMPARE(PresenterModel::getInstance()->tabsLength(), 0);
    }
};

// No window is needed, so a core application is enough. The .moc include must follow because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_PresenterModel)
#include "tst_PresenterModel.moc"
