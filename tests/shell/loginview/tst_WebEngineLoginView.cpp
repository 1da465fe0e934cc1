/*
 * Runs the login pop-up in a real web view against a local server. Each test gives a new LoginPage
 * an address, opens it, waits for the web view and then follows the bridge's pageLoaded signal,
 * whose arguments are read here as success, address and title. Scripts fill in the form, and the
 * outcome is read from loginOk, LoginToken and the page's open state. The server, engine and
 * window serve the whole run, while the page, token and cookies are renewed for each test. The
 * tests depend on their order, because a CA once added stays trusted.
 */
#include "LoginViewFixture.h"
#include "core/framework/LoginToken.h"
#include "core/platform/TlsSettings.h"
#include "shell/login/LoginPage.h"
#include "shell/login/webengine/LoginWebBridge.h"
#include "shell/login/webengine/WebEngineLoginView.h"
#include "support/LocalClassServer.h"
#include "support/ShellQmlFixture.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <QtWebEngineCore/QWebEngineCookieStore>
#include <QtWebEngineQuick/QQuickWebEngineProfile>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <memory>
#include <unistd.h>

// Pulls the static QML plugin into the executable, where the linker could otherwise leave it out.
Q_IMPORT_QML_PLUGIN(Ozo_LoginViewPlugin)

/// The login pop-up's WebEngine view on the local class server's own login page: a login there
/// names the user and hands over its token, a page of another host names nobody, and the close
/// control abandons the login.
class tst_WebEngineLoginView : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalClassServer> m_server;
    // Members are destroyed in reverse order, so the page goes before the window, the window
    // before the engine and the server last, the same order as in cleanupTestCase.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<LoginPage> m_page;

    // Plain http, so no certificate plays a part. The host can be changed to reach the same server
    // under another name.
    QString loginAddress(const QString &host = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("http://%1:%2/Quilo/login.jsp?dest=app").arg(host).arg(m_server->httpPort());
    }

    // These three look the pop-up up afresh on each call and give null while none is visible, so a
    // pointer taken from an earlier pop-up is not reused by accident.
    QObject *popup() const { return LoginViewFixture::popup(m_window.get()); }
    QQuickItem *webView() const { return LoginViewFixture::webView(m_window.get()); }
    LoginWebBridge *bridge() const { return LoginViewFixture::bridge(m_window.get()); }
    // By default a failed QVERIFY returns only from the function it stands in: the test is marked
    // as failed, but the calling test function runs on.
    static void runScript(QQuickItem *web, const QString &script) { QVERIFY(LoginViewFixture::runScript(web, script)); }
    static void logIn(QQuickItem *web, const QString &username) { QVERIFY(LoginViewFixture::logIn(web, username)); }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<LocalClassServer>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        m_engine = std::make_unique<QQmlEngine>();
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(400, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The factory is given the engine and the window's content item, so both have to exist by
        // now and stay until the factory is withdrawn.
        WebEngineLoginView::installFactory(m_engine.get(), m_window->contentItem());
    }
    void cleanupTestCase()
    {
        // The factory is withdrawn before the window and engine it was installed with are
        // destroyed.
        LoginWebViewFactory::install({});
        m_page.reset();
        m_window.reset();
        m_engine.reset();
        m_server.reset();
    }
    void init() { m_page = std::make_unique<LoginPage>(); }
    void cleanup()
    {
        m_page.reset();
        LoginToken::clear();
        // Each test logs in afresh: the server's session cookie of the last one goes.
        QQuickWebEngineProfile::defaultProfile()->cookieStore()->deleteAllCookies();
    }

    // Has to stay ahead of the next test. Qt Test runs the slots in the order of their
    // declaration, and once that test has added the CA this page would load.
    void anUntrustedCertificateLoadsNothing()
    {
        // The server's development CA is not trusted yet: its https page does not load.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("certificate refused for 127.0.0.1")));
        m_page->setLocation(QStringLiteral("https://127.0.0.1:%1/Quilo/login.jsp?dest=app").arg(m_server->httpsPort()));
        m_page->open();
        QTRY_VERIFY_WITH_TIMEOUT(webView(), 10000);
        // The bridge is reached through the pop-up, so the spy can only be made once that is
        // there, and it has to be in place before the page finishes loading.
        QSignalSpy loads(bridge(), &LoginWebBridge::pageLoaded);
        QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 30000);
        // The first argument tells whether the load succeeded. A failed load is still reported,
        // which is what ends the wait above.
        QVERIFY(!loads.first().at(0).toBool());
        // A page that fails to load does not end the login: the pop-up stays until it is closed.
        QVERIFY(m_page->isOpen());
        m_page->close();
    }

    void aCertificateOfTheTrustedCaLoadsThePage()
    {
        // With the CA the program is given (--ca-file), the https login page loads and logs in.
        QVERIFY(TlsSettings::addCaFile(m_server->caFile()));
        QSignalSpy loggedIn(m_page.get(), &LoginPage::loginOk);
        m_page->setLocation(QStringLiteral("https://127.0.0.1:%1/Quilo/login.jsp?dest=app").arg(m_server->httpsPort()));
        m_page->open();
        QTRY_VERIFY_WITH_TIMEOUT(webView(), 10000);
        QSignalSpy loads(bridge(), &LoginWebBridge::pageLoaded);
        QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 30000);
        QVERIFY(loads.first().at(0).toBool());
        // The title shows that the server's own login form arrived, and not just some page that
        // loaded.
        QCOMPARE(loads.first().at(2).toString(), LoginPage::LOGIN_TITLE);
        logIn(webView(), QStringLiteral("student3"));
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, 30000);
        // The host kept with the token includes the scheme, so a login made over https is
        // remembered as https.
        QCOMPARE(LoginToken::webHost().scheme(), QStringLiteral("https"));
    }

    void aLoginOnTheServersPageNamesTheUser()
    {
        QSignalSpy loggedIn(m_page.get(), &LoginPage::loginOk);
        m_page->setLocation(loginAddress());
        m_page->open();
        QVERIFY(m_page->isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(webView(), 10000);
        QObject *shown = popup();
        QCOMPARE(shown->property("width").toInt(), LoginPage::WIDTH);
        QCOMPARE(shown->property("height").toInt(), LoginPage::HEIGHT);
        QVERIFY(shown->property("modal").toBool());

        // The form's title is not a user's name.
        QSignalSpy loads(bridge(), &LoginWebBridge::pageLoaded);
        QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 30000);
        QCOMPARE(loads.first().at(2).toString(), LoginPage::LOGIN_TITLE);
        QVERIFY(loads.first().at(0).toBool());
        saveArtifact(m_window.get(), QStringLiteral("login_page-fa.png"));
        // The form has loaded by now, so a page that took any title for a username would have
        // reported one here.
        QCOMPARE(loggedIn.count(), 0);

        logIn(webView(), QStringLiteral("student1"));
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, 30000);
        QCOMPARE(loggedIn.first().first().toString(), QStringLiteral("student1"));
        // The page's token is kept for the login host, and the pop-up went with its web view.
        QVERIFY(!LoginToken::token().isEmpty());
        const QUrl tokenHost = LoginToken::webHost();
        QCOMPARE(tokenHost.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(tokenHost.port(), int(m_server->httpPort()));
        QVERIFY(!m_page->isOpen());
        // The page counts as closed at once, but the pop-up itself may need the event loop to go,
        // so its end is waited for.
        QTRY_VERIFY(!popup());
    }

    void aUsersPageOnAnotherHostNamesNobody()
    {
        QSignalSpy loggedIn(m_page.get(), &LoginPage::loginOk);
        m_page->setLocation(loginAddress());
        m_page->open();
        QTRY_VERIFY_WITH_TIMEOUT(webView(), 10000);
        // The view is used again after a change of page. Should it be destroyed meanwhile, the
        // QPointer turns null and the script helper fails instead of using a dead item.
        QPointer<QQuickItem> web = webView();
        QSignalSpy loads(bridge(), &LoginWebBridge::pageLoaded);
        QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 30000);
        QCOMPARE(loads.first().at(2).toString(), LoginPage::LOGIN_TITLE);

        // The same server under another host name is another host: its user page counts not.
        runScript(web, QStringLiteral("window.location.href = '%1';").arg(loginAddress(QStringLiteral("localhost"))));
        QTRY_VERIFY_WITH_TIMEOUT(loads.size() >= 2, 30000);
        QCOMPARE(loads.at(1).at(1).toUrl().host(), QStringLiteral("localhost"));
        logIn(web, QStringLiteral("student2"));
        QTRY_VERIFY_WITH_TIMEOUT(loads.size() >= 3, 30000);
        const QList<QVariant> userPage = loads.last();
        // The login itself did succeed and the title names the user, so only the host can be the
        // reason that nothing is reported.
        QCOMPARE(userPage.at(2).toString(), QStringLiteral("student2"));
        QCOMPARE(userPage.at(1).toUrl().host(), QStringLiteral("localhost"));
        QTRY_COMPARE(loggedIn.count(), 0); // the queued report has been handled by now
        QCoreApplication::processEvents();
        QCOMPARE(loggedIn.count(), 0);
        QVERIFY(LoginToken::token().isEmpty());
        QVERIFY(m_page->isOpen());
        m_page->close();
    }

    void theCloseControlAbandonsTheLogin()
    {
        QSignalSpy loggedIn(m_page.get(), &LoginPage::loginOk);
        QSignalSpy opened(m_page.get(), &LoginPage::openedChanged);
        m_page->setLocation(loginAddress());
        m_page->open();
        QTRY_VERIFY_WITH_TIMEOUT(webView(), 10000);
        QPointer<QObject> first = popup();
        auto *content = qvariant_cast<QQuickItem *>(first->property("contentItem"));
        QQuickItem *close = findItem(content, QStringLiteral("closeButton"));
        QVERIFY(close);
        // The button needs a size from its layout before a click can be aimed at it.
        QTRY_VERIFY(close->isVisible() && close->width() > 0);
        clickItem(m_window.get(), close);
        QTRY_VERIFY(!m_page->isOpen());
        // The QPointer turns null only when the pop-up is destroyed, so hiding it would not pass.
        QTRY_VERIFY(first.isNull());
        QCOMPARE(loggedIn.count(), 0);

        // A new press opens it again with a new web view.
        m_page->open();
        QTRY_VERIFY_WITH_TIMEOUT(webView(), 10000);
        QVERIFY(popup() != first.data());
        m_page->close();
        // Two openings and two closings, the first closing by the control and the second by the
        // call above.
        QCOMPARE(opened.count(), 4);
    }
};

int main(int argc, char *argv[])
{
    // Chromium refuses its sandbox to root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt WebEngine has to be initialized before the application object is created, which is why
    // this test has its own main.
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    tst_WebEngineLoginView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WebEngineLoginView.moc"
