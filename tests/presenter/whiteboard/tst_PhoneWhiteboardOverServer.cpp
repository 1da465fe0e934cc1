/*
 * Runs the phone edition's teacher with the real controls and models against a local class server,
 * with fakes only for the host page, the shell views and the student's client. The server starts
 * once for the class and keeps its shared objects between cases, while each case builds its own
 * PhoneTeacher and lets it fall at the end. The path is the same in both: join logs in, connects
 * and shows the window, the case opens a tab and turns it into a whiteboard, and then it acts on
 * the board. Connections and loading are asynchronous, so a step waits for the state the next one
 * needs.
 */
#include "core/assets/MobileAssetsFactory.h"
#include "core/framework/CommandDispatcher.h"
#include "core/framework/LoginToken.h"
#include "core/framework/Services.h"
#include "core/model/GlobalModel.h"
#include "core/platform/IHostPage.h"
#include "core/platform/RuntimeInfo.h"
#include "core/platform/TlsSettings.h"
#include "core/util/ObjectTranslator.h"
#include "core/util/Singletons.h"
#include "core/view/QmlViewFactory.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/dataaccess/control/DataAccessControl.h"
#include "presenter/assets/IPresenterAssets.h"
#include "presenter/assets/PresenterMobileAssets.h"
#include "presenter/control/PresenterControl.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/model/PresenterModuleFactory.h"
#include "presenter/pointer/assets/IPointerAssets.h"
#include "presenter/pointer/control/PointerControl.h"
#include "presenter/pointer/model/PointerModel.h"
#include "presenter/whiteboard/assets/IWhiteboardAssets.h"
#include "presenter/whiteboard/assets/WhiteboardMobileAssets.h"
#include "presenter/whiteboard/control/WhiteboardControl.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/control/WhiteboardPageControl.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"
#include "presenter/whiteboard/view/MobileWhiteboard.h"
#include "protocol/remoting/RemotingAliases.h"
#include "shell/QmlPlugins.h"
#include "shell/control/GlobalControl.h"
#include "shell/events/GetConfigurationEvent.h"
#include "support/FakeClassClient.h"
#include "support/FakeHostPage.h"
#include "support/FakeShellViews.h"
#include "support/LocalClassServer.h"
#include "support/ShellQmlFixture.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>
#include <QtTest>
#include <memory>

namespace {

// An upper limit in milliseconds, not a delay: the waits end as soon as their condition holds.
constexpr int kWaitMs = 20000;
// Used both as the folder name under the repository and as the document name written to the tab,
// so the two must stay the same. The space in it also puts the path handling to use.
const QString kDocument = QStringLiteral("Doc A.pdf");

} // namespace

/// The phone edition's teacher on the local class server: his presenter area shows the phone
/// view, a whiteboard tab shows the phone whiteboard beside the side menu, and a line drawn with
/// the finger on it reaches a student's connection.
class tst_PhoneWhiteboardOverServer : public QObject
{
    Q_OBJECT
    std::unique_ptr<LocalClassServer> m_server;

    // Reads the port from the running server, so it may be called only after initTestCase has
    // started it.
    QString httpsHost() const { return QStringLiteral("127.0.0.1:%1").arg(m_server->httpsPort()); }

    /// The phone edition's teacher joined: the presenter view and the side menu on a window.
    struct PhoneTeacher
    {
        FakeHostPage page;
        FakeShellViews views;
        // Owned here in spite of the bare pointer: the destructor deletes it. It stays null if
        // join stops before creating it, which delete accepts.
        MobileAssetsFactory *assets = nullptr;
        // Members are destroyed in reverse order, so the controls go first, then the view factory,
        // then the engine it points to, and the host page last.
        QQmlEngine engine;
        std::unique_ptr<QmlViewFactory> viewFactory;
        std::unique_ptr<GlobalControl> global;
        std::unique_ptr<DataAccessControl> dataAccess;
        std::unique_ptr<ConnectionControl> connection;
        std::unique_ptr<PresenterControl> presenterControl;
        std::unique_ptr<PointerControl> pointerControl;
        std::unique_ptr<WhiteboardControl> whiteboardControl;
        std::unique_ptr<WhiteboardPageControl> pageControl;
        QQuickWindow window;
        std::unique_ptr<QQuickItem> menu;
        // Borrowed from PresenterModel, which hands it out; it must not be used after the model is
        // released.
        QQuickItem *presenterView = nullptr;

        ~PhoneTeacher()
        {
            // The menu goes first, while the models it is bound to and the engine that made it
            // still exist.
            menu.reset();
            PresenterModel::releaseInstance();
            PointerModel::releaseInstance();
            ConnectionModel::releaseInstance();
            GlobalModel::releaseInstance();
            // The views have gone before the window that showed them; it draws once more, so
            // that it cleans their scene-graph nodes and textures up.
            window.grabWindow();
            // The rest newest first, the tab factory among them, and every hook this join installed.
            Singletons::releaseAll();
            // Comes after the releases because GlobalModel was given this pointer and may refer to
            // it until then.
            delete assets;
        }
    };

    // A failed QVERIFY here returns only from join, so the callers must ask currentTestFailed
    // before they go on. The order of the set-up counts: platform, host page and assets first,
    // then the view factory, then the controls, and the configuration event last.
    void join(PhoneTeacher &t)
    {
        // Comes before the check of isMobile, since the phone assets installed below make sense
        // only in the phone edition.
        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        QVERIFY(GlobalModel::isMobile());
        IHostPage::install(&t.page);
        PresenterMobileAssets::install();
        WhiteboardMobileAssets::install();
        t.assets = new MobileAssetsFactory;
        // The factory must outlive its use by GlobalModel, so PhoneTeacher keeps it until its
        // destructor ends.
        GlobalModel::setAssetsFactory(t.assets);
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")},
                                    {QStringLiteral("protocol"), QStringLiteral("https:")},
                                    {QStringLiteral("host"), httpsHost()},
                                    {QStringLiteral("platform"), QStringLiteral("mobile")},
                                    {QStringLiteral("username"), QStringLiteral("teacher")},
                                    {QStringLiteral("sessionid"), QStringLiteral("1001")}});
        Services::getInstance()->addService(QStringLiteral("confService"), new HttpService);
        // The QML modules are compiled into the resources under this path; without it the imports
        // of the views would not resolve.
        t.engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        t.viewFactory = std::make_unique<QmlViewFactory>(&t.engine);
        // Installed before the controls and models, so that a view they ask for can already be
        // made.
        ViewFactory::install(t.viewFactory.get());
        t.global = std::make_unique<GlobalControl>();
        t.dataAccess = std::make_unique<DataAccessControl>();
        t.connection = std::make_unique<ConnectionControl>();
        t.presenterControl = std::make_unique<PresenterControl>();
        t.pointerControl = std::make_unique<PointerControl>();
        t.whiteboardControl = std::make_unique<WhiteboardControl>();
        t.pageControl = std::make_unique<WhiteboardPageControl>();
        WhiteboardModel::install();
        // The token is stored for the server's address before the event below starts the requests
        // that need it.
        QVERIFY(LoginToken::set(m_server->loginToken(QStringLiteral("teacher")),
                                QUrl(QStringLiteral("https://%1/Quilo/").arg(httpsHost()))));
        // Starts the chain that ends in the connection awaited next, so the controls have to exist
        // by now.
        GetConfigurationEvent(QStringLiteral("https://%1/Quilo/assets/server.xml").arg(httpsHost())).dispatch();
        QTRY_VERIFY_WITH_TIMEOUT(ConnectionModel::getInstance()->netConnected(), kWaitMs);
        GlobalModel *teacherGlobal = GlobalModel::getInstance();
        // Called only once connected; the permission awaited next shows that the teacher's rights
        // have arrived.
        teacherGlobal->initComponents();
        QTRY_VERIFY_WITH_TIMEOUT(teacherGlobal->hasPermission(), kWaitMs);

        // The phone's presenter view beside the side menu, as the phone layout and its tools page
        // place them.
        t.window.setColor(Qt::white);
        t.window.resize(560, 640);
        QQmlComponent menuComponent(&t.engine);
        // The source is inline and its base address is a local resource, so the component can be
        // created straight away without waiting for a download.
        menuComponent.setData("import QtQuick\nimport Ozo.Whiteboard\nMobileSideMenu { width: 140; height: 640 }",
                              QUrl(QStringLiteral("qrc:/phone_side_menu.qml")));
        // A failed creation or a root that is no item gives null here, and the next check prints
        // the component's errors.
        t.menu.reset(qobject_cast<QQuickItem *>(menuComponent.create()));
        QVERIFY2(t.menu, qPrintable(menuComponent.errorString()));
        // This sets only the visual parent; the unique_ptr still owns the menu, which is why the
        // destructor can drop it before the window.
        t.menu->setParentItem(t.window.contentItem());
        PresenterModel *model = PresenterModel::getInstance();
        t.presenterView = model->view();
        QVERIFY(t.presenterView);
        // Proves that the installed phone assets supplied the view.
        QCOMPARE(t.presenterView->objectName(), QStringLiteral("mobilePresenter"));
        t.presenterView->setParentItem(t.window.contentItem());
        // The menu's 140 and the view's 420 fill the window's width of 560.
        t.presenterView->setPosition(QPointF(140, 0));
        t.presenterView->setSize(QSizeF(420, 640));
        t.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.window));
        QTRY_VERIFY_WITH_TIMEOUT(model->connected(), kWaitMs);
    }

    // The folder carries the document's name, and the slides in it are numbered from 1.
    QString slides() const
    {
        return QDir(m_server->dataDir())
            .filePath(QStringLiteral("repo/classes/PHY101_1/converted_simple/") + kDocument);
    }

private Q_SLOTS:
    // The aliases must be registered before typed objects travel over the connection, and the
    // server's own certificate authority must be known before the first https request, or the
    // handshake would fail.
    void initTestCase()
    {
        m_server = std::make_unique<LocalClassServer>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        ObjectTranslator::registerAliases();
        ozo::remoting::registerRemotingAliases();
        TlsSettings::addCaFile(m_server->caFile());
    }
    void cleanupTestCase() { m_server.reset(); }

    void aLineDrawnOnThePhoneReachesAStudent()
    {
        PhoneTeacher t;
        join(t);
        if (QTest::currentTestFailed())
            return;
        PresenterModel *model = PresenterModel::getInstance();
        GlobalModel *teacherGlobal = GlobalModel::getInstance();
        QQuickWindow &window = t.window;
        QQuickItem *presenterView = t.presenterView;
        std::unique_ptr<QQuickItem> &menu = t.menu;
        // A new tab starts in init_state without content; sharing "blank" turns it into a
        // whiteboard.
        model->addPanel();
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("init_state"), kWaitMs);
        model->share(QStringLiteral("blank"));
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("whiteboard_state"), kWaitMs);
        // The instance is null until the view for the tab has been made, so it is awaited before
        // it is used.
        QTRY_VERIFY_WITH_TIMEOUT(MobileWhiteboard::instance(), kWaitMs);
        MobileWhiteboard *board = MobileWhiteboard::instance();
        QCOMPARE(board->state(), QStringLiteral("publisher_state"));
        auto *tab = qobject_cast<WhiteboardModel *>(model->getPresenterModule());
        QVERIFY(tab);
        QCOMPARE(board->model(), tab);
        // The tab and its page each have their own connected state, and the stroke needs the
        // page's, so both are awaited.
        QTRY_VERIFY_WITH_TIMEOUT(tab->connected(), kWaitMs);
        WhiteboardPageModel *pageModel = tab->getPage();
        QTRY_VERIFY_WITH_TIMEOUT(pageModel->connected(), kWaitMs);

        // A student on his own connection watches the page.
        FakeClassClient student;
        const QString sessionName = teacherGlobal->session()->getName();
        student.connectTo(m_server->url(),
                          FakeClassClient::connectArguments(QStringLiteral("student1"), sessionName, 3, false,
                                                            m_server->loginToken(QStringLiteral("student1"))));
        QTRY_VERIFY_WITH_TIMEOUT(student.connectDone(), kWaitMs);
        // The name ends in 0 and 1, the same pair that opens the key "shape#0,1,0" awaited below.
        const QString pageObject = sessionName + QStringLiteral("_whiteboard_page_0_1");
        auto reg = student.call(QStringLiteral("registerSharedObject"), {sessionName, pageObject, true});
        QTRY_VERIFY_WITH_TIMEOUT(reg->answered, kWaitMs);
        student.use(pageObject);
        // The first events show that the registration has taken effect, so the stroke that follows
        // cannot be missed.
        QTRY_VERIFY_WITH_TIMEOUT(!student.eventsOf(pageObject).isEmpty(), kWaitMs);

        // The line tool from the side menu, then a stroke of the finger over the board.
        QVERIFY(QQuickTest::qWaitForPolish(&window));
        clickItem(&window, findItem(menu.get(), QStringLiteral("btnLine")));
        QCOMPARE(tab->selectedTool(), int(WhiteboardModel::LINE));
        QQuickItem *panel = findItem(presenterView, QStringLiteral("drawablePanel"));
        QVERIFY(panel);
        QVERIFY(QQuickTest::qWaitForPolish(&window));
        const QPointF from = panel->mapToScene(QPointF(60, 60));
        const QPointF to = panel->mapToScene(QPointF(300, 220));
        // The left mouse button plays the finger. The points are mapped from the panel to the
        // scene, as the window takes its events there.
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
        // Eight even steps give the tool a real drag instead of a jump: i = 4 is halfway, at (180,
        // 140) on the panel, and i = 8 reaches the end before the release.
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(&window, (from + (to - from) * (i / 8.0)).toPoint());
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, to.toPoint());

        // The shape is first awaited in the teacher's own model, so a failure here tells a drawing
        // problem from a delivery problem.
        QTRY_COMPARE_WITH_TIMEOUT(pageModel->shapesLength(), 1, kWaitMs);
        QVariantMap seen;
        // The lambda runs again on each try and looks through the student's events from the start.
        // It leaves the fields in seen for the check that follows; a value that is no object
        // leaves an empty map.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const auto &e : student.eventsOf(pageObject))
                    if (e.key == QLatin1String("shape#0,1,0") && e.type == ozo::rtmp::SharedObjectEvent::Change) {
                        seen = ObjectTranslator::fieldsOf(e.value).value_or(QVariantMap{});
                        return true;
                    }
                return false;
            }(),
            kWaitMs);
        // Compared as double, so it does not matter which number type the value had on its way.
        QCOMPARE(seen.value(QStringLiteral("type")).toDouble(), double(WhiteboardModel::LINE));
        QVERIFY(waitForNextFrame(&window));
        saveArtifact(&window, QStringLiteral("phone-board-with-side-menu-fa.png"));
    }

    void aConvertedSlideFillsThePhonesWidth()
    {
        // Two converted pages in the repository, 424 by 600 as a portrait page.
        QVERIFY(QDir().mkpath(slides()));
        for (int page = 1; page <= 2; ++page) {
            QImage image(QSize(424, 600), QImage::Format_RGB32);
            image.fill(QColor(0xf0, 0xf4, 0xff));
            QPainter painter(&image);
            painter.setPen(QPen(QColor(0x2f, 0x6f, 0xbd), 6));
            painter.drawRect(QRect(30, 30, 364, 540));
            painter.drawLine(QPoint(30, 120), QPoint(394, 120));
            // Painting has to end before the image is saved, or the painter would still hold it.
            painter.end();
            QVERIFY(image.save(QDir(slides()).filePath(QStringLiteral("slide-%1.png").arg(page))));
        }
        PhoneTeacher t;
        join(t);
        if (QTest::currentTestFailed())
            return;
        PresenterModel *model = PresenterModel::getInstance();
        model->addPanel();
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("init_state"), kWaitMs);
        // Written as the content requesters write it, for the new tab (the class's object keeps
        // the tabs of earlier cases).
        const int index = model->currentTabIndex();
        // The document is named first and reported ready after that, both for the index of the tab
        // just added, as it need not be 0.
        model->mSharedPropertyManager()->changePanelBackground(index, WhiteboardModel::SIMPLE_SLIDE_BACKGROUND,
                                                               kDocument, true);
        model->mSharedPropertyManager()->fileReadyChanged(index, 2);
        QTRY_COMPARE_WITH_TIMEOUT(model->presenterState(), QStringLiteral("whiteboard_state"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(MobileWhiteboard::instance(), kWaitMs);
        MobileWhiteboard *board = MobileWhiteboard::instance();
        auto *tab = qobject_cast<WhiteboardModel *>(model->getPresenterModule());
        QVERIFY(tab);
        QCOMPARE(board->model(), tab);
        QTRY_VERIFY_WITH_TIMEOUT(tab->connected(), kWaitMs);
        QCOMPARE(findItem(t.presenterView, QStringLiteral("mobileWhiteboardContainer"))->state(),
                 QStringLiteral("main"));

        // The slide at its natural size is the document; the holder's width fit follows it.
        QTRY_COMPARE_WITH_TIMEOUT(board->documentWidth(), 424.0, kWaitMs);
        QCOMPARE(board->documentHeight(), 600.0);
        QCOMPARE(board->panzoom()->zs()->width(), 424.0);
        // The zoom is the width of the 4:3 box over the slide's 424: a box of 212 would give 0.5.
        // It is in the model at once, while the scale of the container follows and is awaited.
        board->fitWidth();
        QCOMPARE(tab->zoom(), board->panzoom()->correctWidth() / 424);
        QTRY_COMPARE_WITH_TIMEOUT(board->panzoom()->container()->scale(), tab->zoom(), kWaitMs);
        QVERIFY(QQuickTest::qWaitForPolish(&t.window));
        saveArtifact(&t.window, QStringLiteral("phone-board-slide-fa.png"));
    }
};

QTEST_MAIN(tst_PhoneWhiteboardOverServer)
#include "tst_PhoneWhiteboardOverServer.moc"
