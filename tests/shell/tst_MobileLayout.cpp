#include "core/alert/Alert.h"
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/platform/IAppLifecycle.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/connection/model/ConnectionStatus.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "shell/AppFont.h"
#include "shell/QmlPlugins.h"
#include "shell/kavro2_final.h"
#include "shell/layout/MobileLayout.h"
#include "shell/layout/MobilePageModel.h"
#include "support/FakeLifecycle.h"
#include "support/FakeScheduler.h"
#include "support/ShellFixture.h"
#include "support/ShellQmlFixture.h"

#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

void connectArea(BaseModule *area)
{
    area->setConnected(true);
    BaseModuleEvent connected(BaseModuleEvent::CONNECT);
    area->dispatchEvent(connected);
}

} // namespace

/// The mobile edition from its start screen to the class in the phone layout: the status panel,
/// the root view in the main group, the five pages beside the presenter area, the widths that
/// follow the window, and the tab pager.
class tst_MobileLayout : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeLifecycle m_lifecycle;
    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<kavro2_final> m_app;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<User> m_user;
    std::unique_ptr<ClassSession> m_session;
    QList<QPointer<Alert>> m_boxes;

    /// The phone after its login, on the status panel, in a window of that size.
    void login(const QSize &size)
    {
        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        m_engine = std::make_unique<QQmlEngine>();
        m_app = std::make_unique<kavro2_final>(QStringLiteral("0.1.0"), m_dir.filePath(QStringLiteral("prefs.ade")));
        m_window.reset(m_app->createWindow(m_engine.get()));
        QVERIFY(m_window);
        m_app->start();
        m_window->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // As the login probe leaves them; the configuration fetch fails, which is no matter here.
        GlobalModel::setInitParams({{QStringLiteral("protocol"), QStringLiteral("http:")},
                                    {QStringLiteral("host"), QStringLiteral("127.0.0.1:9")},
                                    {QStringLiteral("path"), QStringLiteral("/Quilo")}});
        m_app->loginOK(QStringLiteral("maryam"));
        QCOMPARE(m_app->currentState(), kavro2_final::PRELOADER);
    }

    /// The class as the start-up chain leaves it, then the connection up.
    void join(int role = UserRole::TEACHER)
    {
        GlobalModel *global = GlobalModel::getInstance();
        m_user = std::make_unique<User>();
        m_user->setUsername(QStringLiteral("maryam"));
        m_user->setRole(role);
        global->setCurrentUser(m_user.get());
        m_session = std::make_unique<ClassSession>();
        m_session->setCourseName(QString::fromUtf8("ریاضی ۱"));
        global->setSession(m_session.get());
        if (role == UserRole::TEACHER)
            global->makeOwner(m_user->username());
        connectArea(global);
        ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::NET_CONNECTING);
        ConnectionModel::getInstance()->setNetConnected(true);
        for (BaseModule *area :
             {static_cast<BaseModule *>(PresenterModel::getInstance()),
              static_cast<BaseModule *>(AttendanceModel::getInstance()),
              static_cast<BaseModule *>(ChatModel::getInstance()), static_cast<BaseModule *>(NoteModel::getInstance())})
            connectArea(area);
        m_scheduler->advance(0);
        QCOMPARE(m_app->currentState(), kavro2_final::MAIN);
        QVERIFY(MobileLayout::getInstance(nullptr)->onScreen());
    }

    static MobileLayout *layout() { return MobileLayout::getInstance(nullptr); }
    static QQuickItem *part(const char *name) { return layout()->part(QLatin1String(name)); }
    static QQuickItem *button(int k) { return findItem(part("tabIndicator"), QStringLiteral("btn%1").arg(k)); }
    QList<bool> buttonsEnabled() const
    {
        QList<bool> enabled;
        for (int k = 1; k <= 5; ++k)
            enabled << button(k)->isEnabled();
        return enabled;
    }

private Q_SLOTS:
    void initTestCase() { AppFont::install(); }
    // Each case installs its hooks: releasing the singletons resets them.
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        IAppLifecycle::install(&m_lifecycle);
        // The configuration fetch of these tests fails; its message box must not cover the class.
        Alert::setPresenter([this](Alert *box) { m_boxes << box; });
        m_lifecycle.quits.clear();
    }
    void cleanup()
    {
        for (const QPointer<Alert> &box : std::as_const(m_boxes))
            delete box.data();
        m_boxes.clear();
        // The window first: its bindings read the application to the end.
        m_window.reset();
        m_app.reset();
        releaseShellSingletons();
        m_engine.reset();
        m_user.reset();
        m_session.reset();
        m_scheduler.reset();
    }

    void fromTheStatusPanelToThePhoneLayoutInPersian()
    {
        login(QSize(800, 480));
        QQuickItem *stage = m_window->contentItem();
        QQuickItem *panel = findItem(stage, QStringLiteral("preloaderPanel"));
        QVERIFY(panel && panel->isVisible());
        QVERIFY(!findItem(stage, QStringLiteral("startScreen"))->isVisible());
        saveArtifact(m_window.get(), QStringLiteral("mobile_preloader-fa.png"));
        GlobalModel *global = GlobalModel::getInstance();
        QCOMPARE(global->layoutName(), QStringLiteral("mobile_layout"));

        join();
        QVERIFY(!panel->isVisible());
        QQuickItem *mainView = m_app->mainView();
        QVERIFY(mainView->isVisible());
        BaseModuleViewer *root = global->view();
        QCOMPARE(root->parentItem(), mainView);
        QVERIFY(QString::fromLatin1(root->metaObject()->className()).startsWith(QLatin1String("MobileMainView")));
        QVERIFY(layout()->onScreen());
        QCOMPARE(layout()->organize(), static_cast<QQuickItem *>(root)); // the arrangement hands back the root view

        // Five pages in order; the layout made the tools page and the publishers strip.
        MobilePageModel *pages = layout()->pages();
        QVERIFY(pages);
        QCOMPARE(pages->rowCount(), 5);
        QCOMPARE(pages->viewAt(0)->objectName(), QStringLiteral("mobileTabToolsMenu"));
        QCOMPARE(pages->viewAt(1), AttendanceModel::getInstance()->view());
        QCOMPARE(pages->viewAt(2), ChatModel::getInstance()->view());
        QVERIFY(QString::fromLatin1(pages->viewAt(3)->metaObject()->className())
                    .startsWith(QLatin1String("MobilePublishersPanel")));
        QCOMPARE(pages->viewAt(4), NoteModel::getInstance()->view());
        QQuickItem *presenter = PresenterModel::getInstance()->view();
        QCOMPARE(occurrences(root, presenter), 1);
        QVERIFY(part("presenterColumn")->isAncestorOf(presenter));
        // The tools page is in view, inside the pager column.
        QTRY_VERIFY(pages->viewAt(0)->isVisible() && part("pagerColumn")->isAncestorOf(pages->viewAt(0)));

        // Right to left: the pager column stands right of the presenter column.
        QVERIFY(sceneRect(part("pagerColumn")).left() >= sceneRect(part("presenterColumn")).right() - 1);
        // The phone's bar has its place and size but stands in no container.
        QQuickItem *bar = global->infoPanel();
        QCOMPARE(bar->parentItem(), nullptr);
        QCOMPARE(bar->position(), QPointF(0, 0));
        QCOMPARE(bar->size(), QSizeF(800, 50));

        // The tools page hosts the presenter area's tab list and the whiteboard's tool menu.
        QVERIFY(findItem(pages->viewAt(0), QStringLiteral("comboBoxWhiteboardTabs")));
        QVERIFY(findItem(pages->viewAt(0), QStringLiteral("mobileSideMenu")));
        // The tools page's host check box is the teacher's.
        QQuickItem *hostBox = findItem(pages->viewAt(0), QStringLiteral("hostCheckBox"));
        QTRY_VERIFY(hostBox->isEnabled());
        QCOMPARE(hostBox->property("text").toString(), QString::fromUtf8("دسترسی میزبان"));
        saveArtifact(m_window.get(), QStringLiteral("mobile_layout-fa.png"));
    }

    void columnsFollowTheWindow()
    {
        login(QSize(1000, 600));
        join();
        if (QTest::currentTestFailed())
            return;
        QQuickItem *presenterColumn = part("presenterColumn");
        QQuickItem *pagerColumn = part("pagerColumn");
        QTRY_VERIFY(qAbs(presenterColumn->width() - 2000.0 / 3) < 0.01);

        m_window->resize(1280, 720);
        QTRY_COMPARE(presenterColumn->width(), qreal(960));
        QTRY_COMPARE(pagerColumn->width(), qreal(320));
        QQuickItem *toolsHolder = layout()->pages()->viewAt(0)->parentItem();
        QTRY_COMPARE(toolsHolder->width(), qreal(310));

        // 5 px both ways: every width stays.
        m_window->resize(1285, 715);
        QTRY_COMPARE(m_window->contentItem()->width(), qreal(1285));
        QCOMPARE(presenterColumn->width(), qreal(960));
        QCOMPARE(toolsHolder->width(), qreal(310));

        m_window->resize(900, 480);
        QTRY_COMPARE(presenterColumn->width(), qreal(640));
        QTRY_COMPARE(pagerColumn->width(), qreal(260));
        QTRY_COMPARE(toolsHolder->width(), qreal(250));

        // A new arrangement makes new pages of its own, shows the tools page and takes two thirds again.
        QPointer<QQuickItem> oldTools = layout()->pages()->viewAt(0);
        QPointer<QQuickItem> oldPublishers = layout()->pages()->viewAt(3);
        layout()->organize();
        QVERIFY(layout()->pages()->viewAt(0) != oldTools.data());
        QVERIFY(layout()->pages()->viewAt(3) != oldPublishers.data());
        QCOMPARE(part("pagedList")->property("contentX").toReal(), qreal(0));
        QTRY_COMPARE(part("presenterColumn")->width(), qreal(600)); // min(900 x 2/3, 480 x 4/3)
        for (QQuickItem *view : {PresenterModel::getInstance()->view(), AttendanceModel::getInstance()->view(),
                                 ChatModel::getInstance()->view(), NoteModel::getInstance()->view()})
            QVERIFY(occurrences(GlobalModel::getInstance()->view(), view) <= 1);
    }

    void tabPagerFollowsTheList()
    {
        login(QSize(1280, 720));
        join();
        if (QTest::currentTestFailed())
            return;
        QQuickItem *list = part("pagedList");
        QQuickItem *indicator = part("tabIndicator");
        m_window->resize(1280, 900); // a resize the rule takes: the pager column gets a quarter
        QTRY_COMPARE(indicator->width(), qreal(320));
        QCOMPARE(buttonsEnabled(), (QList<bool>{true, true, true, true, true}));

        clickItem(m_window.get(), button(4));
        QCOMPARE(list->property("contentX").toReal(), qreal(960));
        QCOMPARE(buttonsEnabled(), (QList<bool>{true, true, true, false, true}));
        // In Persian the list and the pager run right to left: the first page and its button stand
        // at the right, and the fourth page, in view now, stands on the list.
        QVERIFY(button(1)->mapToScene(QPointF(0, 0)).x() > button(5)->mapToScene(QPointF(0, 0)).x());
        QCOMPARE(button(4)->mapToScene(QPointF(0, 0)).x(), indicator->mapToScene(QPointF(64, 0)).x());
        QQuickItem *fourthPage = layout()->pages()->viewAt(3);
        QTRY_VERIFY(fourthPage && fourthPage->isVisible());
        const QRectF listOnScene = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        const QRectF pageOnScene = fourthPage->mapRectToScene(QRectF(0, 0, fourthPage->width(), fourthPage->height()));
        QVERIFY2(listOnScene.contains(pageOnScene.center()), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                                            .arg(pageOnScene.x())
                                                                            .arg(pageOnScene.width())
                                                                            .arg(listOnScene.x())
                                                                            .arg(listOnScene.width())));
        // The first page lies to the right of the list, out of view; the page's own content reads as it is.
        QQuickItem *firstPage = layout()->pages()->viewAt(0);
        QVERIFY(firstPage->mapToScene(QPointF(0, 0)).x() > listOnScene.right() ||
                firstPage->mapToScene(QPointF(firstPage->width(), 0)).x() > listOnScene.right());
        QVERIFY(fourthPage->mapToScene(QPointF(fourthPage->width(), 0)).x() >
                fourthPage->mapToScene(QPointF(0, 0)).x());
        saveArtifact(m_window.get(), QStringLiteral("mobile-tab-pager-fa.png"));
        // The current page's button stays fully visible, marked by its shadow.
        QQuickItem *skin = findItem(button(4), QStringLiteral("buttonSkinTab"));
        QVERIFY(skin);
        QCOMPARE(skin->opacity(), qreal(1));
        QVERIFY(findItem(skin, QStringLiteral("shadow"))->isVisible());
        QVERIFY(!findItem(findItem(button(1), QStringLiteral("buttonSkinTab")), QStringLiteral("shadow"))->isVisible());

        // Held down, the skin's whole gradient turns green and opaque.
        QQuickItem *skin2 = findItem(button(2), QStringLiteral("buttonSkinTab"));
        const QPoint centre2 =
            button(2)->mapToScene(QPointF(button(2)->width() / 2, button(2)->height() / 2)).toPoint();
        QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre2);
        QTRY_COMPARE(skin2->state(), QStringLiteral("down"));
        for (const char *entry : {"entry1", "entry2", "entry3", "entry4"})
            QCOMPARE(skin2->property(entry).value<QColor>(), QColor(0x00, 0x7d, 0x5f));
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre2);
        QTRY_VERIFY(skin2->state() != QLatin1String("down"));
        QVERIFY(skin2->property("entry3").value<QColor>().alphaF() < 1);
        list->setProperty("contentX", 960);

        // A swipe that ends half way to the next page shows that page; pulled past the first, none.
        list->setProperty("contentX", 480);
        QCOMPARE(buttonsEnabled(), (QList<bool>{true, true, false, true, true}));
        list->setProperty("contentX", -200);
        QCOMPARE(buttonsEnabled(), (QList<bool>{true, true, true, true, true}));
        list->setProperty("contentX", 1280);
        QCOMPARE(buttonsEnabled(), (QList<bool>{true, true, true, true, false}));
    }

    void playbackKeepsThePublishersStripOnStageUntilItsPageShows()
    {
        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        m_engine = std::make_unique<QQmlEngine>();
        m_app = std::make_unique<kavro2_final>(QStringLiteral("0.1.0"), m_dir.filePath(QStringLiteral("prefs.ade")));
        m_window.reset(m_app->createWindow(m_engine.get()));
        QVERIFY(m_window);
        m_app->start();
        m_window->resize(800, 480);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("playback")}});
        GlobalModel *global = GlobalModel::getInstance();
        QCOMPARE(global->classMode(), QStringLiteral("playback"));
        global->view()->setParentItem(m_app->mainView());
        QCOMPARE(layout()->organize(), static_cast<QQuickItem *>(global->view()));

        // Out of sight at first, in a group of no height, so its media plays before its page shows.
        QQuickItem *strip = layout()->pages()->viewAt(3);
        QQuickItem *hidden = part("hiddenPublishersSlot");
        QVERIFY(hidden && !hidden->isVisible());
        QCOMPARE(strip->parentItem(), hidden);
        // No bar of the session in playback.
        QVERIFY(!part("mainColumn")->isAncestorOf(global->infoPanel()));

        // Swiped to the publishers page (the group is not on screen outside "main", so no tap).
        QQuickItem *list = part("pagedList");
        QTRY_VERIFY(list->width() > 0);
        list->setProperty("contentX", 3 * list->width());
        QTRY_VERIFY(strip->parentItem() != hidden);
        QVERIFY(list->isAncestorOf(strip));
        QTRY_COMPARE(strip->height(), list->height()); // at the list's height, as every page
    }

    void toolsPageFollowsTheCurrentWhiteboard()
    {
        login(QSize(800, 480));
        join();
        if (QTest::currentTestFailed())
            return;
        QQuickItem *tools = layout()->pages()->viewAt(0);
        QQuickItem *field = findItem(tools, QStringLiteral("pageTxt"));
        QVERIFY(!findItem(tools, QStringLiteral("zoomInButton"))->isVisible());

        auto *tab = new WhiteboardModel(0);
        PresenterModel::getInstance()->setCurrentTabIndex(0);
        tab->setCurrentPageIndex(2);
        QTRY_COMPARE(field->property("text").toString(), QStringLiteral("2"));
        QTRY_VERIFY(findItem(tools, QStringLiteral("zoomInButton"))->isVisible());
        QVERIFY(findItem(tools, QStringLiteral("nextPageButton"))->isVisible());
        // What the user typed gives way to the page the tab moves to.
        field->setProperty("text", QStringLiteral("7"));
        tab->setCurrentPageIndex(3);
        QCOMPARE(field->property("text").toString(), QStringLiteral("3"));
    }

    void exitButtonQuitsOnTheNextFrame()
    {
        login(QSize(800, 480));
        join(UserRole::STUDENT);
        if (QTest::currentTestFailed())
            return;
        QQuickItem *tools = layout()->pages()->viewAt(0);
        QVERIFY(!findItem(tools, QStringLiteral("hostCheckBox"))->isEnabled());
        QQuickItem *exit = findItem(tools, QStringLiteral("exitButton"));
        QCOMPARE(exit->property("text").toString(), QString::fromUtf8("خروج"));
        QTRY_VERIFY(exit->isVisible() && exit->width() > 0);
        clickItem(m_window.get(), exit);
        QVERIFY(m_app->isExiting());
        QVERIFY(m_lifecycle.quits.isEmpty());
        m_scheduler->advance(0);
        QCOMPARE(m_lifecycle.quits, QList<int>{0});
    }
};

QTEST_MAIN(tst_MobileLayout)
#include "tst_MobileLayout.moc"
