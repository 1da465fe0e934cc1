/*
 * Runs the phone edition against a class server on this machine, from a finished login to a
 * connected session. The test starts the server, obtains a token from it and points the launch
 * parameters at its port, then reports the login to the application. From there the application
 * works by itself: it fetches the sessions, shows them, and connects when a row is joined.
 * Certificate, token and parameters must be in place before the login is reported.
 */
#include "core/framework/LoginToken.h"
#include "core/platform/TlsSettings.h"
#include "core/util/ObjectTranslator.h"
#include "core/vo/ClassSession.h"
#include "protocol/remoting/RemotingAliases.h"
#include "shell/AppFont.h"
#include "shell/QmlPlugins.h"
#include "shell/kavro2_final.h"
#include "support/FakeShellViews.h"
#include "support/LocalClassServer.h"
#include "support/ShellFixture.h"
#include "support/ShellQmlFixture.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

/// The mobile edition after its login, against the local class server: the user's running
/// sessions come in the phone's pop-up, and joining one connects to the class.
class tst_PhoneSessionsOverServer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Released last in cleanup(), so that the application and the singletons close their side
    // while the server is still there.
    std::unique_ptr<LocalClassServer> m_server;
    std::unique_ptr<FakeShellViews> m_views;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<kavro2_final> m_app;
    std::unique_ptr<QQuickWindow> m_window;

private Q_SLOTS:
    void initTestCase()
    {
        AppFont::install();
        // Both sets of class aliases are needed before the first answer arrives, so that its
        // objects can be decoded into their own types.
        ObjectTranslator::registerAliases();
        ozo::remoting::registerRemotingAliases();
    }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
        m_engine.reset();
        // The token is shared by the whole process and belongs to this server, so it must not
        // reach another test.
        LoginToken::clear();
        releaseShellSingletons();
        m_views.reset();
        m_server.reset();
    }

    void joiningARowOfThePhoneListConnects()
    {
        m_server = std::make_unique<LocalClassServer>();
        QVERIFY(m_server->start({}));
        // Added before the first https request, so that the server's own certificate can be
        // verified.
        TlsSettings::addCaFile(m_server->caFile());
        // The login page has given the token, as the phone's web view would have.
        const QString token = m_server->loginToken(QStringLiteral("student1"));
        QVERIFY(!token.isEmpty());
        QVERIFY(LoginToken::set(token, m_server->webUrl(QStringLiteral("https"), QStringLiteral("/Quilo/"))));

        m_views = std::make_unique<FakeShellViews>();
        m_engine = std::make_unique<QQmlEngine>();
        m_app = std::make_unique<kavro2_final>(QStringLiteral("0.1.0"), m_dir.filePath(QStringLiteral("prefs.ade")));
        m_window.reset(m_app->createWindow(m_engine.get()));
        QVERIFY(m_window);
        m_app->start();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

        // What the login probe leaves in the launch parameters, then the login itself.
        GlobalModel::setInitParams({{QStringLiteral("protocol"), QStringLiteral("https:")},
                                    {QStringLiteral("host"), QStringLiteral("127.0.0.1:%1").arg(m_server->httpsPort())},
                                    {QStringLiteral("path"), QStringLiteral("/Quilo")}});
        // Starts the fetch of the running sessions. The host in the parameters carries the port
        // because the server's port is known only at run time.
        m_app->loginOK(QStringLiteral("student1"));

        QQuickItem *list = nullptr;
        // The lookup is repeated inside the condition until the window appears. It has a longer
        // limit since the list comes only after answers from the server.
        QTRY_VERIFY_WITH_TIMEOUT((list = findItem(m_window->contentItem(), QStringLiteral("mobileSessionsWindow"))),
                                 15000);
        // Watches for the deletion of the list, which the plain pointer could not show.
        QPointer<QQuickItem> guard = list;
        QQuickItem *rows = findItem(list, QStringLiteral("sessionList"));
        QTRY_COMPARE(rows->property("count").toInt(), 1);
        QQuickItem *row = nullptr;
        QTRY_VERIFY(QMetaObject::invokeMethod(rows, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0)) &&
                    row && findItem(row, QStringLiteral("joinButton"))->width() > 0);
        clickItem(m_window.get(), findItem(row, QStringLiteral("joinButton")));
        QTRY_VERIFY(guard.isNull()); // the list goes before the session's answer

        QTRY_VERIFY_WITH_TIMEOUT(ConnectionModel::getInstance()->netConnected(), 15000);
        // The name comes from the session the server sent, so it proves that the joined row led to
        // the right class and not merely to a connection.
        QCOMPARE(GlobalModel::getInstance()->session()->getName(), QStringLiteral("PHY101_1_1402-07-08-10-00"));
    }
};

QTEST_MAIN(tst_PhoneSessionsOverServer)
#include "tst_PhoneSessionsOverServer.moc"
