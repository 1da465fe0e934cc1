#include "LoginViewFixture.h"
#include "core/alert/Alert.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/framework/LoginToken.h"
#include "core/model/GlobalModel.h"
#include "core/platform/IAppLifecycle.h"
#include "core/platform/RuntimeInfo.h"
#include "core/platform/TlsSettings.h"
#include "core/util/ObjectTranslator.h"
#include "core/util/Singletons.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionStatus.h"
#include "protocol/remoting/RemotingAliases.h"
#include "shell/AppFont.h"
#include "shell/QmlPlugins.h"
#include "shell/kavro2_final.h"
#include "shell/layout/MobileLayout.h"
#include "shell/layout/MobilePageModel.h"
#include "shell/login/LoginPage.h"
#include "shell/login/webengine/WebEngineLoginView.h"
#include "support/FakeLifecycle.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <memory>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(Ozo_LoginViewPlugin)

/// The mobile edition joins a class on the local class server the way a user does: the address
/// on the start screen, the login probe, the server's login page in the web view, the status
/// panel while the configuration, the user and the running classes come, the class chosen in the
/// list, and the class in the phone layout once the media server has it connected.
class tst_MobileJoin : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalClassServer> m_server;
    FakeLifecycle m_lifecycle;
    QTemporaryDir m_dir;
    QList<QPointer<Alert>> m_boxes;

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<LocalClassServer>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        AppFont::install();
        ObjectTranslator::registerAliases();
        ozo::remoting::registerRemotingAliases();
        IAppLifecycle::install(&m_lifecycle);
        // The program trusts the server's development CA, as with --ca-file: the probe, the login
        // page in the web view, the media-host lookup and the remoting all go over https.
        QVERIFY(TlsSettings::addCaFile(m_server->caFile()));
        // A message box in the way would be a failure: it is recorded and shown in the log.
        Alert::setPresenter([this](Alert *box) {
            qWarning().noquote() << "message box:" << box->message();
            m_boxes << box;
        });
    }
    void cleanupTestCase()
    {
        Alert::setPresenter({});
        for (const QPointer<Alert> &box : std::as_const(m_boxes))
            delete box.data();
        IAppLifecycle::install(nullptr);
        m_server.reset();
    }

    void joinsAClassFromTheStartScreen()
    {
        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        QQmlEngine engine;
        auto app = std::make_unique<kavro2_final>(QStringLiteral("0.1.0"), m_dir.filePath(QStringLiteral("prefs.ade")));
        std::unique_ptr<QQuickWindow> window(app->createWindow(&engine));
        QVERIFY(window);
        WebEngineLoginView::installFactory(&engine, window->contentItem());
        app->start();
        window->resize(800, 480);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // The address as a user types it; the probe's answer names the web server.
        app->setServerUrl(QStringLiteral("https://127.0.0.1:%1").arg(m_server->httpsPort()));
        app->submit();
        QTRY_VERIFY_WITH_TIMEOUT(app->loginPage()->isOpen(), 15000);
        QCOMPARE(app->loginLocation(),
                 QStringLiteral("https://127.0.0.1:%1/Quilo/login.jsp?dest=app").arg(m_server->httpsPort()));
        QTRY_VERIFY_WITH_TIMEOUT(LoginViewFixture::webView(window.get()), 15000);
        QSignalSpy loads(LoginViewFixture::bridge(window.get()), &LoginWebBridge::pageLoaded);
        QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 30000);
        QVERIFY(LoginViewFixture::logIn(LoginViewFixture::webView(window.get()), QStringLiteral("student1")));

        // The login completes the launch parameters and the status panel takes over.
        QTRY_COMPARE_WITH_TIMEOUT(app->currentState(), kavro2_final::PRELOADER, 30000);
        const QVariantMap params = GlobalModel::initParams();
        QCOMPARE(params.value(QStringLiteral("username")).toString(), QStringLiteral("student1"));
        QCOMPARE(params.value(QStringLiteral("mode")).toString(), QStringLiteral("live"));
        QCOMPARE(params.value(QStringLiteral("platform")).toString(), QStringLiteral("mobile"));
        QVERIFY(!LoginToken::token().isEmpty());
        QVERIFY(findItem(window->contentItem(), QStringLiteral("preloaderPanel"))->isVisible());

        // A phone has no session at launch: it lists the user's running classes.
        QQuickItem *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (list = qobject_cast<QQuickItem *>(window->findChild<QObject *>(QStringLiteral("sessionList")))) != nullptr,
            30000);
        QQuickItem *row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0)), row),
            15000);
        QQuickItem *join = findItem(row, QStringLiteral("joinButton"));
        QVERIFY(join);
        QTRY_VERIFY(join->isVisible() && join->width() > 0);
        clickItem(window.get(), join);

        // Connected to the media server: the class in the phone layout.
        QTRY_VERIFY2_WITH_TIMEOUT(app->currentState() == kavro2_final::MAIN, qPrintable(m_server->log()), 30000);
        QVERIFY(ConnectionModel::getInstance()->netConnected());
        GlobalModel *global = GlobalModel::getInstance();
        QCOMPARE(global->layoutName(), QStringLiteral("mobile_layout"));
        QCOMPARE(global->view()->parentItem(), app->mainView());
        MobileLayout *layout = MobileLayout::getInstance(nullptr);
        QVERIFY(layout->onScreen());
        QCOMPARE(layout->pages()->rowCount(), 5);
        // The global area's shared object reported: the session screen is enabled.
        QTRY_VERIFY_WITH_TIMEOUT(global->view()->isEnabled(), 15000);
        QTRY_VERIFY(layout->pages()->viewAt(0)->isVisible());
        saveArtifact(window.get(), QStringLiteral("mobile_join-fa.png"));
        QVERIFY2(m_boxes.isEmpty(), "a message box was shown");

        app.reset();
        window.reset();
        Singletons::releaseAll();
        GlobalModel::setInitParams({});
        GlobalModel::setAssetsFactory(nullptr);
        RuntimeInfo::setVersionText(QString());
        LoginToken::clear();
    }
};

int main(int argc, char *argv[])
{
    // Chromium refuses its sandbox to root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    tst_MobileJoin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MobileJoin.moc"
