/*
 * Runs a teacher's client inside the test process against a local class server, while a student
 * runs as a separate program observed only through its log. Both test functions share one server
 * and depend on their order: the second starts from the tab, slides and page that the first leaves
 * there. Each one logs in, waits stage by stage for connection, permission and presenter, and then
 * drives the whiteboard. The effects are checked on the teacher's own objects and in the student's
 * log. Each ends by releasing the process-wide singletons, so that the next login in the same
 * process starts anew.
 */
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/framework/CommandDispatcher.h"
#include "core/framework/LoginToken.h"
#include "core/framework/Services.h"
#include "core/model/GlobalModel.h"
#include "core/platform/IHostPage.h"
#include "core/platform/TlsSettings.h"
#include "core/util/ObjectTranslator.h"
#include "core/util/Singletons.h"
#include "core/view/QmlViewFactory.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/dataaccess/control/DataAccessControl.h"
#include "presenter/control/PresenterControl.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/pointer/control/PointerControl.h"
#include "presenter/whiteboard/control/WhiteboardControl.h"
#include "presenter/whiteboard/event/PageStepChangedEvent.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/control/WhiteboardPageControl.h"
#include "presenter/whiteboard/view/Panzoom2.h"
#include "presenter/whiteboard/view/SimpleSlideViewer.h"
#include "presenter/whiteboard/view/SlideContainer.h"
#include "presenter/whiteboard/view/TopMenubar.h"
#include "presenter/whiteboard/view/Whiteboard.h"
#include "protocol/remoting/RemotingAliases.h"
#include "shell/QmlPlugins.h"
#include "shell/control/GlobalControl.h"
#include "shell/events/GetConfigurationEvent.h"
#include "support/FakeHostPage.h"
#include "support/FakeShellViews.h"
#include "support/LocalClassServer.h"
#include "support/ParticipantProgram.h"
#include "support/ShellQmlFixture.h"

#include <QQmlEngine>
#include <QQuickWindow>

#include <QDir>
#include <QImage>
#include <QtTest>
#include <memory>

namespace {

// QQuickItem declares componentComplete() protected because the QML engine normally calls it. The
// first test builds the view in C++ and has to make that call itself.
class TestWhiteboard : public Whiteboard
{
public:
    using Whiteboard::componentComplete;
};

class TestTopBar : public TopMenubar
{
public:
    using TopMenubar::componentComplete;
};

// Upper limit in milliseconds for one wait. The QTRY macros return as soon as their condition
// holds, so a large value costs time only when a check fails.
constexpr int kWaitMs = 20000;
// The space matters: the folder on disk keeps it, while the slide's address must carry it as %20.
const QString kDocument = QStringLiteral("Doc A.pdf");

} // namespace

/// The desktop whiteboard view over the local class server: the teacher in this process shows a
/// converted document from the server's repository and zooms, scrolls and pages through it; a
/// student, the quilo program itself, follows each of those.
class tst_WhiteboardViewOverServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalClassServer> m_server;
    // Declared after the server and therefore destroyed before it, so the student does not outlive
    // the server it is connected to.
    std::unique_ptr<ParticipantProgram> m_student;

    // Host and port together, read from the running server, so it may be called only once m_server
    // exists.
    QString httpsHost() const { return QStringLiteral("127.0.0.1:%1").arg(m_server->httpsPort()); }
    // The folder is named after the whole document name, extension included, and holds one image
    // per page.
    QString slides() const
    {
        return QDir(m_server->dataDir())
            .filePath(QStringLiteral("repo/classes/PHY101_1/converted_simple/") + kDocument);
    }
    // Pages count from 1, so page 2 becomes slide-2.png. The tests give each page a different
    // size, which lets the viewer's natural size tell which slide was loaded; the plain fill plays
    // no part.
    void putSlide(int page, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0xf0, 0xf4, 0xff));
        QVERIFY(QDir().mkpath(slides()));
        QVERIFY(image.save(QDir(slides()).filePath(QStringLiteral("slide-%1.png").arg(page))));
    }

    // The last argument uses Qt's logging filter rules, separated by semicolons, to switch on the
    // categories named in it. The log is the only thing these tests see of the student.
    void startStudent()
    {
        m_student = std::make_unique<ParticipantProgram>(QStringLiteral(OZO_QUILO_PROGRAM));
        m_student->start(*m_server, QStringLiteral("student1"),
                         QStringLiteral("ozo.shell.web.info=true;ozo.presenter.info=true;"
                                        "ozo.presenter.whiteboard.debug=true"));
    }

    void stopStudent() { m_student.reset(); }

    bool studentSays(const QByteArray &line) { return m_student->says(line, kWaitMs); }
    QByteArray studentLog() { return m_student->log(); }

private Q_SLOTS:
    // Runs once, before both tests. The aliases and the server's CA file are process-wide
    // settings, and they are in place before the first https connection is opened.
    void initTestCase()
    {
        m_server = std::make_unique<LocalClassServer>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        ObjectTranslator::registerAliases();
        ozo::remoting::registerRemotingAliases();
        TlsSettings::addCaFile(m_server->caFile());
    }
    // A failed check leaves its test function before stopStudent(), so a student may still be
    // running here; it goes first, then its server.
    void cleanupTestCase()
    {
        m_student.reset();
        m_server.reset();
    }

    void theStudentFollowsTheTeachersBoard()
    {
        // Only pages 1 and 2 exist at the start. Page 3 is written later, while the viewer is
        // already asking for it.
        putSlide(1, QSize(424, 600));
        putSlide(2, QSize(800, 600));

        startStudent();
        // The teacher joins only after the student is ready, so the student sees each change as it
        // happens.
        QVERIFY2(studentSays("state main"), studentLog().constData());

        FakeHostPage page;
        // The installed pointer refers to a local object; it is replaced by nullptr at the end,
        // before the object is gone.
        IHostPage::install(&page);
        FakeShellViews views;
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")},
                                    {QStringLiteral("protocol"), QStringLiteral("https:")},
                                    {QStringLiteral("host"), httpsHost()},
                                    {QStringLiteral("platform"), QStringLiteral("web")},
                                    {QStringLiteral("username"), QStringLiteral("teacher")},
                                    {QStringLiteral("sessionid"), QStringLiteral("1001")}});
        Services::getInstance()->addService(QStringLiteral("confService"), new HttpService);
        GlobalControl global;
        DataAccessControl dataAccess;
        ConnectionControl connection;
        PresenterControl presenterControl;
        PointerControl pointerControl;
        WhiteboardControl whiteboardControl;
        WhiteboardPageControl pageControl;
        WhiteboardModel::install();
        QVERIFY(LoginToken::set(m_server->loginToken(QStringLiteral("teacher")),
                                QUrl(QStringLiteral("https://%1/Quilo/").arg(httpsHost()))));
        // The controls above exist before this first event is dispatched. The sign-in then
        // proceeds in the event loop, which the QTRY waits below keep running: first the
        // connection, then the permission, then the presenter's own connection. Each
        // initComponents() call follows the stage before it.
        GetConfigurationEvent(QStringLiteral("https://%1/Quilo/assets/server.xml").arg(httpsHost())).dispatch();
        QTRY_VERIFY_WITH_TIMEOUT(ConnectionModel::getInstance()->netConnected(), kWaitMs);
        GlobalModel *teacherGlobal = GlobalModel::getInstance();
        teacherGlobal->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(teacherGlobal->hasPermission(), kWaitMs);
        PresenterModel *model = PresenterModel::getInstance();
        model->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(model->connected(), kWaitMs);

        // A tab with a converted document, written as the content requesters write it.
        model->addPanel();
        // The tab has to exist before the two writes below address it by its index 0.
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("init_state"), kWaitMs);
        model->mSharedPropertyManager()->changePanelBackground(0, WhiteboardModel::SIMPLE_SLIDE_BACKGROUND, kDocument,
                                                               true);
        model->mSharedPropertyManager()->fileReadyChanged(0, 3);
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("whiteboard_state"), kWaitMs);
        QVERIFY2(studentSays("presenter state whiteboard_state"), studentLog().constData());

        // The teacher's board, without its layout: a viewport, the slide container and the view.
        QQuickItem panel;
        Panzoom2 viewport(&panel);
        // There is no layout to size the viewport, so it gets a fixed box. The scroll fractions
        // expected further down follow from these 600 by 600 pixels.
        viewport.setSize(QSizeF(600, 600));
        SlideContainer container;
        TestWhiteboard view;
        TestTopBar top;
        view.setPanzoom(&viewport);
        view.setSlideLoader(&container);
        view.setPresenterPanel(&panel);
        view.setTopMenuBar(&top);
        // Completion comes after all parts are set, just as QML completes an element only after
        // assigning its initial properties.
        view.componentComplete();
        top.componentComplete();
        // The cast gives null if the current module is not a whiteboard, which the next check
        // catches.
        auto *tab = qobject_cast<WhiteboardModel *>(model->getPresenterModule());
        QVERIFY(tab);
        QTRY_VERIFY_WITH_TIMEOUT(tab->connected(), kWaitMs);
        QCOMPARE(tab->backgroundStatus(), WhiteboardModel::BACKGROUND_FILE_AVAILABLE);

        // Slide 1 first, at its natural size, from the repository, its name encoded.
        SimpleSlideViewer *viewer = container.simpleSlideViewer();
        QVERIFY(viewer);
        QTRY_COMPARE_WITH_TIMEOUT(viewer->viewerState(), SimpleSlideViewer::MAIN, kWaitMs);
        // Only the end of the address is compared, since the front holds the server's port.
        QVERIFY2(viewer->location().endsWith(QStringLiteral("/converted_simple/Doc%20A.pdf/slide-1.png")),
                 qPrintable(viewer->location()));
        QCOMPARE(viewer->naturalSize(), QSize(424, 600));
        QCOMPARE(container.documentWidth(), 424.0);
        // The container's width is checked at once, but the view's height is polled, as it may
        // follow a little later.
        QTRY_COMPARE(view.documentHeight(), 600.0);
        // Kept to compare with the count after the step change: a slide image belongs to a page,
        // and steps within the page reuse it.
        const int loads = viewer->loadsStarted();
        // A change of step alone loads nothing.
        tab->setCurrentStepIndex(2);
        QCOMPARE(viewer->loadsStarted(), loads);

        // The holder zooms: the student's board takes the zoom.
        top.zoomSliderMoved(150);
        // The slider works in percent, so 150 is expected as zoom 1.5.
        QVERIFY2(studentSays("board view zoom 1.5 scroll 0 0"), studentLog().constData());
        // And scrolls: the student's board scrolls to the same fractions of its own view.
        viewport.scrollByUser(30, 150);
        // Scrolling is shared as a fraction of the viewport: 30 / 600 = 0.05 across and 150 / 600
        // = 0.25 down.
        QVERIFY2(studentSays("board view zoom 1.5 scroll 0.05 0.25"), studentLog().constData());
        // And pages: everyone goes to page 2.
        top.nextPage();
        QVERIFY2(studentSays("whiteboard 0 at page 2"), studentLog().constData());
        // Only slide 2 measures 800 by 600, so this size proves that the teacher's viewer changed
        // its picture too.
        QTRY_COMPARE_WITH_TIMEOUT(viewer->naturalSize(), QSize(800, 600), kWaitMs);

        // Page 3 does not exist yet: asked for again after a second, then shown at its size.
        top.nextPage();
        // The missing slide-3.png makes the first load fail. One failure keeps the viewer in its
        // preloader state, and the container falls back to 320 by 240. These checks have to finish
        // before the next try raises the count.
        QTRY_COMPARE_WITH_TIMEOUT(viewer->failures(), 1, kWaitMs);
        QCOMPARE(viewer->viewerState(), SimpleSlideViewer::PRELOADER);
        QCOMPARE(container.documentWidth(), 320.0);
        QCOMPARE(container.documentHeight(), 240.0);
        putSlide(3, QSize(640, 480));
        QTRY_COMPARE_WITH_TIMEOUT(viewer->viewerState(), SimpleSlideViewer::MAIN, kWaitMs);
        QCOMPARE(viewer->naturalSize(), QSize(640, 480));
        // A successful load sets the count back to 0, so the failures of page 3 do not add to
        // those of page 4 below.
        QCOMPARE(viewer->failures(), 0);

        // A page that never comes: the viewer says so from the third failure on, and keeps trying.
        PageStepChangedEvent(0, 4).dispatch();
        // The tab stays at page 4 on the server, and the next test waits for exactly that page.
        // Changing the number here means changing it there.
        QTRY_COMPARE_WITH_TIMEOUT(viewer->failures(), 3, kWaitMs);
        QCOMPARE(viewer->viewerState(), SimpleSlideViewer::UNAVAILABLE);

        stopStudent();
        // The next test builds its own models, dispatcher and services in this same process, so
        // none of these may survive.
        Singletons::releaseAll();
        CommandDispatcher::releaseInstance();
        Services::releaseInstance();
        IHostPage::install(nullptr);
        LoginToken::clear();
    }

    /// The same class later (the tab and its page 4 stay on the server): the teacher's window
    /// with the real views, every menu used by clicks, the student following.
    void theTeacherUsesTheMenusInHisWindow()
    {
        startStudent();
        QVERIFY2(studentSays("state main"), studentLog().constData());

        FakeHostPage page;
        IHostPage::install(&page);
        FakeShellViews views;
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Engine and factory are locals and the factory is installed by pointer, so it is taken
        // out again before this function returns.
        QmlViewFactory factory(&engine);
        ViewFactory::install(&factory);
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")},
                                    {QStringLiteral("protocol"), QStringLiteral("https:")},
                                    {QStringLiteral("host"), httpsHost()},
                                    {QStringLiteral("platform"), QStringLiteral("web")},
                                    {QStringLiteral("username"), QStringLiteral("teacher")},
                                    {QStringLiteral("sessionid"), QStringLiteral("1001")}});
        Services::getInstance()->addService(QStringLiteral("confService"), new HttpService);
        // Held by pointer, unlike in the first test, so that the controls can be destroyed at a
        // chosen moment, before the singletons and the window.
        auto global = std::make_unique<GlobalControl>();
        auto dataAccess = std::make_unique<DataAccessControl>();
        auto connection = std::make_unique<ConnectionControl>();
        auto presenterControl = std::make_unique<PresenterControl>();
        auto pointerControl = std::make_unique<PointerControl>();
        auto whiteboardControl = std::make_unique<WhiteboardControl>();
        auto pageControl = std::make_unique<WhiteboardPageControl>();
        WhiteboardModel::install();
        QVERIFY(LoginToken::set(m_server->loginToken(QStringLiteral("teacher")),
                                QUrl(QStringLiteral("https://%1/Quilo/").arg(httpsHost()))));
        GetConfigurationEvent(QStringLiteral("https://%1/Quilo/assets/server.xml").arg(httpsHost())).dispatch();
        QTRY_VERIFY_WITH_TIMEOUT(ConnectionModel::getInstance()->netConnected(), kWaitMs);
        GlobalModel *teacherGlobal = GlobalModel::getInstance();
        teacherGlobal->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(teacherGlobal->hasPermission(), kWaitMs);

        auto window = std::make_unique<QQuickWindow>();
        window->resize(1000, 700);
        PresenterModel *model = PresenterModel::getInstance();
        QQuickItem *presenter = model->view();
        QVERIFY(presenter);
        // This sets only the visual parent and leaves ownership as it was, so the window does not
        // delete the view. The size is set by hand because the window's content item does not lay
        // out its children.
        presenter->setParentItem(window->contentItem());
        presenter->setSize(QSizeF(1000, 700));
        window->show();
        // The clicks below are sent to this window, so it has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        model->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(model->connected(), kWaitMs);
        // Looks the item up anew on each call, because views and menus may appear only later;
        // callers poll until the result is not null.
        const auto item = [&](const QString &name) { return findItem(window->contentItem(), name); };
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("whiteboardView")), kWaitMs);
        auto *tab = qobject_cast<WhiteboardModel *>(model->getPresenterModule());
        QVERIFY(tab);
        QTRY_VERIFY_WITH_TIMEOUT(tab->connected(), kWaitMs);
        // The page number comes from the server. Going back before it has arrived would start from
        // some other page than 4.
        QTRY_COMPARE_WITH_TIMEOUT(tab->currentPageIndex(), 4, kWaitMs);

        // Back a page, to the slide that exists.
        QTRY_VERIFY(item(QStringLiteral("backPageButton")) && item(QStringLiteral("backPageButton"))->isVisible());
        clickItem(window.get(), item(QStringLiteral("backPageButton")));
        QVERIFY2(studentSays("whiteboard 0 at page 3"), studentLog().constData());
        auto *slides = qobject_cast<SlideContainer *>(item(QStringLiteral("slideLoader")));
        QVERIFY(slides);
        // Page 3 loads at once this time, because the first test left slide-3.png in the
        // repository.
        QTRY_COMPARE_WITH_TIMEOUT(slides->simpleSlideViewer()->viewerState(), SimpleSlideViewer::MAIN, kWaitMs);

        // The fits and the zoom slider: each zoom reaches the student.
        const auto zoomLine = [&] { return QByteArray("board view zoom ") + QByteArray::number(tab->zoom(), 'g', 6); };
        clickItem(window.get(), item(QStringLiteral("fitWidthBtn")));
        // The expected line is built after the click from the tab's current zoom, so no fitted
        // value is written down here that would change with the window size.
        QVERIFY2(studentSays(zoomLine()), studentLog().constData());
        clickItem(window.get(), item(QStringLiteral("fitPageBtn")));
        QVERIFY2(studentSays(zoomLine()), studentLog().constData());
        // The bar is found as a plain item, so its method is called by name; invokeMethod()
        // returns false if there is no such method. The 120 percent become zoom 1.2.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("topMenuBar")), "zoomSliderMoved", Q_ARG(double, 120)));
        QVERIFY2(studentSays("board view zoom 1.2"), studentLog().constData());

        // Every tool with its menu; each shape comes back from the server to the panel.
        QQuickItem *panel = item(QStringLiteral("drawablePanel"));
        QVERIFY(panel);
        // Takes both points as fractions of the panel, from 0 to 1, and maps them through the
        // scene to window pixels, so the current zoom and scroll are accounted for. On a panel 800
        // wide, 0.1 is local x 80 before mapping. The stop halfway gives the tool a real movement
        // between press and release.
        const auto drag = [&](QPointF a, QPointF b) {
            const QPoint from = panel->mapToScene(QPointF(panel->width() * a.x(), panel->height() * a.y())).toPoint();
            const QPoint to = panel->mapToScene(QPointF(panel->width() * b.x(), panel->height() * b.y())).toPoint();
            QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(window.get(), (from + to) / 2);
            QTest::mouseMove(window.get(), to);
            QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, to);
        };
        // Shapes are counted from here on, so whatever the tab already holds does not matter.
        const int before = panel->property("shapeCount").toInt();
        clickItem(window.get(), item(QStringLiteral("btnRect")));
        // The null test comes first, since the menu may not exist yet while this is polled.
        QTRY_VERIFY(item(QStringLiteral("standardMenu")) && item(QStringLiteral("standardMenu"))->isVisible());
        clickItem(window.get(), item(QStringLiteral("noFillCheckbox")));
        drag({0.1, 0.1}, {0.3, 0.25});
        clickItem(window.get(), item(QStringLiteral("btnCircle")));
        drag({0.4, 0.1}, {0.6, 0.25});
        clickItem(window.get(), item(QStringLiteral("btnLine")));
        QTRY_VERIFY(item(QStringLiteral("lineMenu")) && item(QStringLiteral("lineMenu"))->isVisible());
        // The search starts at the menu and not at the window, because other menus have swatches
        // with the same kind of name.
        clickItem(window.get(), findItem(item(QStringLiteral("lineMenu")), QStringLiteral("swatch2")));
        drag({0.1, 0.5}, {0.8, 0.45});
        clickItem(window.get(), item(QStringLiteral("btnFreehand")));
        QTRY_VERIFY(item(QStringLiteral("freehandMenu")) && item(QStringLiteral("freehandMenu"))->isVisible());
        clickItem(window.get(), findItem(item(QStringLiteral("freehandMenu")), QStringLiteral("swatch6")));
        drag({0.2, 0.7}, {0.5, 0.8});
        clickItem(window.get(), item(QStringLiteral("btnWhitePen")));
        QTRY_VERIFY(item(QStringLiteral("whitePenMenu")) && item(QStringLiteral("whitePenMenu"))->isVisible());
        // This stroke starts on the freehand one, which runs from (0.2, 0.7) to (0.5, 0.8) and so
        // passes y 0.717 at x 0.25.
        drag({0.25, 0.72}, {0.3, 0.76});
        // Five drags give five new shapes: rectangle, circle, line, freehand and white pen. The
        // white pen's stroke counts as a shape of its own and takes none away. The wait is needed
        // because the shapes come back through the server.
        QTRY_COMPARE_WITH_TIMEOUT(panel->property("shapeCount").toInt(), before + 5, kWaitMs);
        saveArtifact(window.get(), QStringLiteral("whiteboard-teacher-class-fa.png"));

        stopStudent();
        // The controllers leave the dispatcher, then every area's view goes before the window
        // that shows them, and the window draws once more, so that it cleans their scene-graph
        // nodes and textures up.
        pageControl.reset();
        whiteboardControl.reset();
        pointerControl.reset();
        presenterControl.reset();
        connection.reset();
        dataAccess.reset();
        global.reset();
        Singletons::releaseAll();
        // Called for its side effect of rendering a frame; the returned image is not used.
        window->grabWindow();
        window.reset();
        // The factory is taken out only after the views are gone, and before the local factory and
        // engine are destroyed.
        ViewFactory::install(nullptr);
        CommandDispatcher::releaseInstance();
        Services::releaseInstance();
        IHostPage::install(nullptr);
        LoginToken::clear();
    }
};

// A GUI application is required here, since the tests create Quick items, show a window and send
// it mouse input.
QTEST_MAIN(tst_WhiteboardViewOverServer)
#include "tst_WhiteboardViewOverServer.moc"
