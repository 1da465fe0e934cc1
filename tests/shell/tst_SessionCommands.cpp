/*
 * Runs the session-wide commands with a recording launcher in place of the real one, and checks
 * what they queue or start. Each test calls start(), which fills the global model with a user and
 * a session and then creates the control; the test dispatches an event and looks at the shared
 * property manager's queue or at the recorded launches straight afterwards. The model, the
 * installed launcher and the key in the environment are shared by the whole process, so init() and
 * cleanup() set and clear them around every test.
 */
#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/framework/CommandDispatcher.h"
#include "core/model/GlobalModel.h"
#include "core/platform/IDesktopLauncher.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "shell/control/GlobalControl.h"
#include "shell/crypto/LaunchCipher.h"
#include "shell/events/ChangeLayoutEvent.h"
#include "shell/events/LaunchDesktopEvent.h"

#include <QtTest>
#include <memory>

namespace {

/// A launcher that records what it was asked to start.
class FakeLauncher : public IDesktopLauncher
{
public:
    QString status() const override { return state; }
    void getApplicationVersion(const QString &, const QString &, std::function<void(const QString &)> cb) override
    {
        // Answers before returning, so a caller has the version without an event loop.
        cb(QStringLiteral("1.0"));
    }
    void launchApplication(const QString &appId, const QString &publisherId, const QStringList &arguments) override
    {
        launches.append({appId, publisherId, arguments});
    }
    struct Launch
    {
        QString appId;
        QString publisherId;
        QStringList arguments;
    };
    QString state = QStringLiteral("installed");
    // In call order. The fixture keeps one launcher for all its tests, so init() has to empty this
    // list.
    QList<Launch> launches;
};

// The same text goes into the environment for the command and into decipher() for the checks, so
// the two sides cannot drift apart.
const QString kKey = QStringLiteral("000102030405060708090a0b0c0d0e0f");

} // namespace

/// The session-wide commands: the shared layout change and the desktop-edition launch.
class tst_SessionCommands : public QObject
{
    Q_OBJECT

    FakeLauncher m_launcher;
    std::unique_ptr<GlobalControl> m_control;
    // The model is handed pointers to the user and the session, so they are fixture members and
    // outlive each test's model.
    User m_user;
    ClassSession m_session;

    // Puts the model into the state the commands read: an edition in platform, the user "teacher"
    // with the given role, and session 1001. Call it once per test, after any change to the
    // environment or the launcher's state.
    GlobalModel *start(const QString &platform, int role)
    {
        GlobalModel::setInitParams(
            {{QStringLiteral("mode"), QStringLiteral("live")}, {QStringLiteral("platform"), platform}});
        GlobalModel *global = GlobalModel::getInstance();
        m_user.setUsername(QStringLiteral("teacher"));
        m_user.setRole(role);
        m_session.setId(1001);
        global->setCurrentUser(&m_user);
        global->setSession(&m_session);
        // Created last, so the user and the session are already in the model when the control
        // starts.
        m_control = std::make_unique<GlobalControl>();
        return global;
    }

private Q_SLOTS:
    void init()
    {
        IDesktopLauncher::install(&m_launcher);
        m_launcher.launches.clear();
        m_launcher.state = QStringLiteral("installed");
        qputenv("QUILO_LAUNCH_KEY", kKey.toLatin1());
    }
    void cleanup()
    {
        // The control goes while the singletons still exist, and the launcher is taken out only
        // after both are gone.
        m_control.reset();
        Singletons::releaseAll();
        IDesktopLauncher::install(nullptr);
        qunsetenv("QUILO_LAUNCH_KEY");
        // Empty parameters keep one test's platform from reaching the next.
        GlobalModel::setInitParams({});
    }

    void layoutChangeIsWrittenOnlyByAHost()
    {
        // Role 2 alone does not make the user a host: the first change is refused until
        // makeOwner() names the same username that start() has set.
        GlobalModel *global = start(QStringLiteral("web"), 2);
        // Has to stand before the dispatch. QTest also fails the test if the announced warning
        // never comes, so this checks the refusal as well as silencing it.
        QTest::ignoreMessage(QtWarningMsg, "layout change refused: the current user is not a host");
        ChangeLayoutEvent(QStringLiteral("lobby_layout")).dispatch();
        QVERIFY(global->mSharedPropertyManager()->persistentEventQ().isEmpty());

        global->makeOwner(QStringLiteral("teacher"));
        ChangeLayoutEvent(QStringLiteral("lobby_layout")).dispatch();
        const auto queued = global->mSharedPropertyManager()->persistentEventQ();
        // Exactly one entry also shows that the refused change was dropped, not kept back and sent
        // once the user became host.
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued.first().key(), QStringLiteral("layout#"));
        QCOMPARE(queued.first().value(), QVariant(QStringLiteral("lobby_layout")));
    }

    void launchesWithThreeEncipheredArguments()
    {
        start(QStringLiteral("web"), 1);
        LaunchDesktopEvent().dispatch();
        // The second launch is there for the last check: equal input under the same key must give
        // equal text, so the enciphering may not mix in anything random.
        LaunchDesktopEvent().dispatch();
        QCOMPARE(m_launcher.launches.size(), 2);
        const auto &launch = m_launcher.launches.first();
        QCOMPARE(launch.appId, QStringLiteral("OzoDesktop"));
        QCOMPARE(launch.publisherId, QString());
        QCOMPARE(launch.arguments.size(), 3);
        QCOMPARE(LaunchCipher::decipher(launch.arguments[0], kKey), QString());
        QCOMPARE(LaunchCipher::decipher(launch.arguments[1], kKey), QStringLiteral("teacher"));
        // The session id travels as decimal text, here the 1001 from start().
        QCOMPARE(LaunchCipher::decipher(launch.arguments[2], kKey), QStringLiteral("1001"));
        // Enciphered text comes in whole units of 32 characters, so a length such as 40 would
        // fail.
        for (const QString &a : launch.arguments)
            QCOMPARE(a.size() % 32, 0);
        QCOMPARE(m_launcher.launches[1].arguments[0], launch.arguments[0]);
    }

    // Every row spoils one of the three conditions and keeps the other two good, so a launch that
    // slips through points to the check that let it.
    void launchNeedsAnInstalledLauncherAndAKey_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("not installed") << "web"
                                       << "unavailable" << kKey.toLatin1();
        QTest::newRow("not the web edition") << "desktop"
                                             << "installed" << kKey.toLatin1();
        QTest::newRow("no key configured") << "web"
                                           << "installed" << QByteArray();
    }
    void launchNeedsAnInstalledLauncherAndAKey()
    {
        QFETCH(QString, platform);
        QFETCH(QString, state);
        QFETCH(QByteArray, key);
        m_launcher.state = state;
        if (key.isEmpty()) {
            // init() has already set a key, so it must be removed here. An empty key in the table
            // stands for no variable at all.
            qunsetenv("QUILO_LAUNCH_KEY");
            QTest::ignoreMessage(QtWarningMsg, "no launch key configured (setting desktop/launchKey)");
        } else {
            qputenv("QUILO_LAUNCH_KEY", key);
        }
        start(platform, 1);
        LaunchDesktopEvent().dispatch();
        // The launcher records synchronously, so an empty list right after the dispatch means that
        // nothing was started.
        QVERIFY(m_launcher.launches.isEmpty());
    }
};

// Runs without a GUI application. The .moc include below is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(tst_SessionCommands)
#include "tst_SessionCommands.moc"
