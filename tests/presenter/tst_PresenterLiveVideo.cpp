// The live-camera tab: the 4:3 fit of its container, the media panels it borrows and gives back
// as tabs change, the fit when a panel is first shown and once per frame of resizes, and the
// chooser of the participant.
#include "PresenterFixture.h"

#include "core/assets/MobileAssetsFactory.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/platform/RuntimeInfo.h"
#include "core/view/QmlViewFactory.h"
#include "core/view/ViewFactory.h"
#include "presenter/assets/PresenterMobileAssets.h"
#include "presenter/presenterlivevideo/model/LiveVideoMedia.h"
#include "presenter/presenterlivevideo/model/PresenterLiveVideoModel.h"
#include "presenter/presenterlivevideo/view/PresenterLiveVideoPanel.h"
#include "presenter/presenterlivevideo/view/PublisherChooserOpener.h"
#include "shell/QmlPlugins.h"
#include "support/ShellQmlFixture.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>
#include <map>

namespace {
/// Participants' media states as the media area would keep them: one stand-in panel each, and a
/// log of every presenter flag written.
struct FakeMedia
{
    // Owns the states by username. An entry is filled the first time its state is asked for.
    std::map<QString, std::unique_ptr<BaseModule>> states;
    QStringList flags;
    FakeMedia()
    {
        // The three callbacks find a state by name, log a presenter flag and list the
        // participants. They capture this, so they must not outlive the object.
        LiveVideoMedia::install({
            [this](const QString &name) -> BaseModule * {
                // The reference is into the map, so filling it stores the state, and later
                // requests for the same name get the same state and panel.
                auto &slot = states[name];
                if (!slot) {
                    slot = std::make_unique<BaseModule>();
                    auto *panel = new BaseModuleViewer;
                    panel->setObjectName(QStringLiteral("panel_") + name);
                    // This is ownership only. The visual parent stays unset until a tab borrows
                    // the panel, and the tests tell the two apart.
                    panel->setParent(slot.get());
                    slot->setView(panel);
                    slot->setObjectName(name);
                }
                return slot.get();
            },
            [this](BaseModule *state, bool on) {
                // An entry reads like alice true, so a list comparison checks the order of the
                // flags as well as their values.
                flags << state->objectName() + (on ? QStringLiteral(" true") : QStringLiteral(" false"));
            },
            [] {
                return QVariantList{QVariantMap{{QStringLiteral("username"), QStringLiteral("alice")},
                                                {QStringLiteral("fullName"), QStringLiteral("آلیس")}},
                                    QVariantMap{{QStringLiteral("username"), QStringLiteral("bob")},
                                                {QStringLiteral("fullName"), QStringLiteral("باب")}}};
            },
        });
    }
    ~FakeMedia()
    {
        LiveVideoMedia::uninstall();
        // The panels are deleted while their states still exist. A deleted child leaves its
        // QObject parent, so the state does not delete it again.
        for (auto &entry : states)
            delete entry.second->view();
    }
    QQuickItem *panel(const QString &name) { return states[name] ? states[name]->view() : nullptr; }
};
} // namespace

class tst_PresenterLiveVideo : public QObject
{
    Q_OBJECT

    std::unique_ptr<MobileAssetsFactory> m_assets;
    // QML items depend on it, so cleanup() drops it only after the fixture and the window.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QmlViewFactory> m_views;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<PresenterFixture> f;
    std::unique_ptr<FakeMedia> m_media;

    QQuickItem *view() const { return PresenterModel::getInstance()->view(); }
    // Null when there is no view or no live panel in it. The search runs anew on each call, so a
    // test can tell whether a later entry brought the same panel.
    PresenterLiveVideoPanel *livePanel() const
    {
        return view() ? view()->findChild<PresenterLiveVideoPanel *>() : nullptr;
    }

    void start()
    {
        // The media callbacks come first, so they are in place before any live tab can ask for a
        // panel.
        m_media = std::make_unique<FakeMedia>();
        PresenterMobileAssets::install();
        m_assets = std::make_unique<MobileAssetsFactory>();
        GlobalModel::setAssetsFactory(m_assets.get());
        f = std::make_unique<PresenterFixture>(QStringLiteral("teacher"), true);
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_views = std::make_unique<QmlViewFactory>(m_engine.get());
        // The factory has to be installed before the presenter's view is asked for below.
        ViewFactory::install(m_views.get());
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(900, 620);
        PresenterModel::getInstance();
        view()->setParentItem(m_window->contentItem());
        view()->setSize(QSizeF(900, 620));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The presenter is opened by hand: time moves on so that the request goes out, call 0 is
        // answered, and an empty first report completes the opening.
        f->scheduler->advance(1000);
        f->connection->answer(0);
        f->presenter = f->connection->lastObject();
        f->presenter->report({});
    }

private Q_SLOTS:
    void cleanup()
    {
        // The order counts: the fixture goes before the window, and the window before the engine.
        // The media goes after them, so a tab that gives its panel back on the way out still finds
        // the callbacks.
        f.reset();
        m_window.reset();
        // Unhooked before m_views is destroyed, so no pointer to a dead factory stays behind.
        ViewFactory::install(nullptr);
        m_views.reset();
        m_engine.reset();
        m_media.reset();
        GlobalModel::setAssetsFactory(nullptr);
        m_assets.reset();
        MobileAssetsFactory::installMaker<IPresenterAssets>({});
    }

    void theFit_data()
    {
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<QSizeF>("box");
        // The tab row takes 45 off the height, which leaves 855. A width of 800 needs 600 at 4:3,
        // which fits, so the width decides.
        QTest::newRow("tall view: width bound") << QSizeF(800, 900) << QSizeF(800, 600);
        // 645 - 45 = 600 of height allows a width of 800, less than the 1600 there is, so the
        // height decides.
        QTest::newRow("wide view: height bound") << QSizeF(1600, 645) << QSizeF(800, 600);
        QTest::newRow("exactly 4:3 below the tab row") << QSizeF(800, 645) << QSizeF(800, 600);
        // Wider than 4:3 below the tab row, narrower than 4:3 of the whole height: once fitted
        // by neither rule, now bound by the height below the tab row.
        QTest::newRow("between the two rules") << QSizeF(1050, 800) << QSizeF(755 * 4.0 / 3, 755);
        // 4:3 of the whole height would be about 1066.7, just over this width. Below the tab row
        // 755 is left, so the box is about 1006.7 wide.
        QTest::newRow("just narrower than the whole height's 4:3") << QSizeF(1066, 800) << QSizeF(755 * 4.0 / 3, 755);
        // 45 - 45 leaves no height, so the box is empty in both directions.
        QTest::newRow("a tab row and nothing more") << QSizeF(400, 45) << QSizeF(0, 0);
    }
    void theFit()
    {
        QFETCH(QSizeF, view);
        QFETCH(QSizeF, box);
        const QSizeF fitted = PresenterLiveVideoPanel::fit(view.width(), view.height());
        QCOMPARE(fitted.width(), box.width());
        QCOMPARE(fitted.height(), box.height());
        // The box always fits into the view below the tab row.
        QVERIFY(fitted.width() <= view.width());
        QVERIFY(fitted.height() <= view.height() - 45);
    }

    void theTabBorrowsThePanelAndGivesItBack()
    {
        start();
        // The value is the kind, an asterisk and the username, and the tab takes that name as its
        // owner.
        f->report(QStringLiteral("panel_bg#0"), QStringLiteral("live_video*alice"));
        f->report(QStringLiteral("panel_bg#1"), QStringLiteral("live_video*bob"));
        f->report(QStringLiteral("current_panel#"), 0);
        QCOMPARE(PresenterModel::getInstance()->presenterState(), QStringLiteral("usermedia_state"));
        PresenterLiveVideoPanel *panel = livePanel();
        QVERIFY(panel);
        QCOMPARE(panel->mediaPanel(), m_media->panel(QStringLiteral("alice")));
        // Borrowing is a change of visual parent: the participant's own panel moves into the
        // container, and no second one is made.
        QCOMPARE(m_media->panel(QStringLiteral("alice"))->parentItem(), panel->videoContaner());
        QVERIFY(m_media->flags.contains(QStringLiteral("alice true")));
        auto *tab = qobject_cast<PresenterLiveVideoModel *>(PresenterModel::getInstance()->getModuleByIndex(0));
        QVERIFY(tab);
        QCOMPARE(tab->owner(), QStringLiteral("alice"));
        QCOMPARE(tab->getUserMediaPanel(), m_media->panel(QStringLiteral("alice")));

        // From A's tab to B's: A's flag goes false first, then B's true, and B's panel replaces A's.
        m_media->flags.clear();
        f->report(QStringLiteral("current_panel#"), 1);
        // Only the first two flags are compared, because the rule is about which comes first.
        QCOMPARE(m_media->flags.mid(0, 2), (QStringList{QStringLiteral("alice false"), QStringLiteral("bob true")}));
        QCOMPARE(panel->mediaPanel(), m_media->panel(QStringLiteral("bob")));
        // bob's panel is the only child, so alice's has been taken out and not merely covered.
        QCOMPARE(panel->videoContaner()->childItems(), QList<QQuickItem *>{m_media->panel(QStringLiteral("bob"))});
        // Given back means having no visual parent. The panel still exists, owned by its state,
        // and can be borrowed again.
        QVERIFY(!m_media->panel(QStringLiteral("alice"))->parentItem());
        // The same panel serves every later entry into the state.
        f->report(QStringLiteral("current_panel#"), 0);
        QCOMPARE(livePanel(), panel);
    }

    void thePhonePresenterShowsTheTabToo()
    {
        // Set before start(), because the presenter's view is chosen by this text when it is made.
        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        start();
        QCOMPARE(view()->objectName(), QStringLiteral("mobilePresenter"));
        f->report(QStringLiteral("panel_bg#0"), QStringLiteral("live_video*alice"));
        f->report(QStringLiteral("current_panel#"), 0);
        PresenterLiveVideoPanel *panel = livePanel();
        // Put back before the checks, since a failing QVERIFY returns at once and would leave the
        // phone's text to later tests.
        RuntimeInfo::setVersionText(RuntimeInfo::defaultVersionText());
        QVERIFY(panel);
        QCOMPARE(panel->mediaPanel(), m_media->panel(QStringLiteral("alice")));
        QCOMPARE(m_media->panel(QStringLiteral("alice"))->parentItem(), panel->videoContaner());
    }

    void aPanelIsFittedWhenFirstShownAndOncePerFrameOfResizes()
    {
        start();
        f->report(QStringLiteral("panel_bg#0"), QStringLiteral("live_video*alice"));
        f->report(QStringLiteral("current_panel#"), 0);
        PresenterLiveVideoPanel *panel = livePanel();
        QVERIFY(panel);
        // Shown for the first time: fitted without waiting for a resize.
        const QSizeF first = PresenterLiveVideoPanel::fit(900, 620);
        // Of 620, 575 is left below the tab row, so the box is 575 high and about 766.7 wide.
        QTRY_COMPARE(panel->videoContaner()->size(), first);
        // The spy starts after the first fit, so it counts only those caused by the resizes.
        QSignalSpy fits(panel, &PresenterLiveVideoPanel::fitted);
        view()->setSize(QSizeF(1000, 700));
        view()->setSize(QSizeF(800, 900));
        view()->setSize(QSizeF(1600, 645));
        // Three sizes were set without a return to the event loop, so the fit is still pending
        // here.
        QVERIFY(panel->resizeExecuting());
        QTRY_VERIFY(!panel->resizeExecuting());
        // One fit served all three sizes and used the last: 1600 by 645 leaves 600 of height,
        // hence 800 by 600.
        QCOMPARE(fits.size(), 1);
        QCOMPARE(panel->videoContaner()->size(), QSizeF(800, 600));
    }

    void aTabWithoutAParticipantShowsNothing()
    {
        start();
        // The kind comes without an asterisk or a name, so the tab is a live-video one with no
        // owner.
        f->report(QStringLiteral("panel_bg#0"), QStringLiteral("live_video"));
        f->report(QStringLiteral("current_panel#"), 0);
        auto *tab = qobject_cast<PresenterLiveVideoModel *>(PresenterModel::getInstance()->getModuleByIndex(0));
        QVERIFY(tab);
        QVERIFY(!tab->getUserMediaPanel());
        // No flag is written at all, not even false, since there is no state to write it for.
        QVERIFY(m_media->flags.isEmpty());
        QVERIFY(livePanel()->videoContaner()->childItems().isEmpty());
    }

    void theChooser_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("stillOpen");
        // Rows count from 0 over alice and bob, so row 1 answers bob.
        QTest::newRow("choose the second row") << 1 << "chooseButton" << QStringList{QStringLiteral("bob")} << false;
        // Cancelling does not call back at all. A call with an empty name would leave one entry in
        // the list.
        QTest::newRow("cancel") << 1 << "cancelButton" << QStringList{} << false;
        // A current index of -1 means no selection: the button answers nothing and the chooser
        // stays open.
        QTest::newRow("choose with no row selected") << -1 << "chooseButton" << QStringList{} << true;
    }
    void theChooser()
    {
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QStringList, answers);
        QFETCH(bool, stillOpen);
        start();
        PublisherChooserOpener::install();
        QStringList chosen;
        // The result says only that a chooser was opened. The name comes later, through the
        // callback.
        QVERIFY(ShareChoosers::chooseOwner([&](const QString &name) { chosen << name; }));
        QQuickItem *list = nullptr;
        // The assignment sits inside the polled condition, so list is set as soon as the item
        // appears.
        QTRY_VERIFY((list = findItem(m_window->contentItem(), QStringLiteral("publisherchooser"))));
        QCOMPARE(list->property("count").toInt(), 2);
        if (row == 1)
            saveArtifact(m_window.get(), QStringLiteral("presenter-publisher-chooser-fa.png"));
        list->setProperty("currentIndex", row);
        QQuickItem *control = findItem(m_window->contentItem(), button);
        QVERIFY(control);
        QMetaObject::invokeMethod(control, "clicked");
        // The answer must have arrived by the time the click returns, while the closing of the
        // chooser may take longer and is awaited below.
        QCOMPARE(chosen, answers);
        if (stillOpen) {
            QVERIFY(list->isVisible());
        } else {
            QTRY_VERIFY(!findItem(m_window->contentItem(), QStringLiteral("publisherchooser")));
        }
    }
};

QTEST_MAIN(tst_PresenterLiveVideo)
#include "tst_PresenterLiveVideo.moc"
