/*
 * Runs the shell's application object against fake platform services and checks what it does on
 * start, login, connection changes, suspension, exit and the opening of a package file. The fakes
 * have to be installed before an app is built, because starting it already asks for permissions
 * and sets lifecycle flags. Tests then make the calls that a server probe, a login page or the
 * operating system would cause, and compare the app's state, the parameters kept in GlobalModel
 * and the lists recorded by the fakes. The models are shared through static access, so the tests
 * rely on releaseShellSingletons() between one app and the next.
 */
#include "shell/kavro2_final.h"
#include "shell/login/LoginPage.h"

#include "core/alert/Alert.h"
#include "core/platform/IAppLifecycle.h"
#include "core/platform/INotifications.h"
#include "core/platform/IPermissions.h"
#include "core/vo/ClassSession.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "protocol/amf/Amf0.h"
#include "shell/events/GetConfigurationEvent.h"
#include "support/FakeAlertPresenter.h"
#include "support/FakeLifecycle.h"
#include "support/FakeNotifications.h"
#include "support/FakePermissions.h"
#include "support/FakeScheduler.h"
#include "support/FakeShellViews.h"
#include "support/ShellFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

// Qt Test runs the private slots in the order they are declared, and calls init() and cleanup()
// around every data row, not just around every function. A slot whose name ends in _data fills the
// table for the slot it is named after.
class tst_kavro2_final : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<FakeShellViews> m_views;
    // These three fakes are plain members, so their addresses stay the same for the whole run.
    // init() assigns fresh values to them and installs the same pointers again.
    FakeLifecycle m_lifecycle;
    FakeNotifications m_notifications;
    FakePermissions m_permissions;
    // Shared by the whole run and deleted with the test object. Files in it therefore outlive a
    // single test unless that test or cleanup() removes them.
    QTemporaryDir m_dir;
    std::unique_ptr<FakeAlertPresenter> m_alertBoxes;

    // Builds an app on the common preference file and starts it. Whatever start() reads, such as
    // the runtime text or the permission lists, must be set before this call; permissionChain()
    // checks its results straight afterwards.
    std::unique_ptr<kavro2_final> make()
    {
        auto app = std::make_unique<kavro2_final>(QStringLiteral("1.2.3"), m_dir.filePath(QStringLiteral("prefs.ade")));
        app->start();
        return app;
    }

private Q_SLOTS:
    void init()
    {
        // The fake clock is renewed for every row, so a job left waiting by one test cannot fall
        // due in the next. Deferred work runs when a test calls advance().
        m_scheduler = std::make_unique<FakeScheduler>();
        m_views = std::make_unique<FakeShellViews>();
        m_lifecycle = FakeLifecycle();
        m_notifications = FakeNotifications();
        m_permissions = FakePermissions();
        IAppLifecycle::install(&m_lifecycle);
        INotifications::install(&m_notifications);
        IPermissions::install(&m_permissions);
        m_alertBoxes = std::make_unique<FakeAlertPresenter>();
    }
    void cleanup()
    {
        // Comes first so that the singletons go while the installed fakes, the views and the
        // scheduler still exist. The install(nullptr) calls below then remove the pointers to the
        // fakes, which are members and stay alive.
        releaseShellSingletons();
        m_alertBoxes.reset();
        IAppLifecycle::install(nullptr);
        INotifications::install(nullptr);
        IPermissions::install(nullptr);
        m_views.reset();
        m_scheduler.reset();
        // Without this, the host stored by hostPreferenceSurvivesARun() would be found by later
        // tests, since they use the same file name in the same directory.
        QFile::remove(m_dir.filePath(QStringLiteral("prefs.ade")));
    }

    // Here "asked" lists the permissions whose state was looked up, and "requested" those for
    // which the user was prompted. A permission granted beforehand appears only in the first list.
    void permissionChain_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("requested");
        QTest::addColumn<QStringList>("alerts");

        const QStringList android{QStringLiteral("camera"), QStringLiteral("microphone"), QStringLiteral("storage")};
        QTest::newRow("all granted beforehand")
            << QStringLiteral("AND 13") << android << QStringList() << android << QStringList() << QStringList();
        // Camera is already granted, so it is asked about but not requested. Microphone is
        // requested and refused, which ends the chain before storage is looked at. The alert still
        // names all three permissions of the platform's list.
        QTest::newRow("second refused stops the chain")
            << QStringLiteral("AND 13") << QStringList{QStringLiteral("camera")}
            << QStringList{QStringLiteral("microphone")}
            << QStringList{QStringLiteral("camera"), QStringLiteral("microphone")}
            << QStringList{QStringLiteral("microphone")}
            << QStringList{QStringLiteral("permission error for camera,microphone,storagefailed ")};
        // Nothing is granted beforehand and nothing is refused, so each request succeeds and leads
        // on to the next. On this platform the third permission is photos, where Android has
        // storage.
        QTest::newRow("requested and granted")
            << QStringLiteral("IOS 17.2") << QStringList() << QStringList()
            << QStringList{QStringLiteral("camera"), QStringLiteral("microphone"), QStringLiteral("photos")}
            << QStringList{QStringLiteral("camera"), QStringLiteral("microphone"), QStringLiteral("photos")}
            << QStringList();
        QTest::newRow("desktop asks nothing") << QStringLiteral("LNX 6.1") << QStringList() << QStringList()
                                              << QStringList() << QStringList() << QStringList();
    }
    void permissionChain()
    {
        QFETCH(QString, runtime);
        QFETCH(QStringList, granted);
        QFETCH(QStringList, refused);
        // Has to precede make(), because the runtime text decides which permission list the chain
        // works through.
        RuntimeInfo::setVersionText(runtime);
        m_permissions.granted = granted;
        m_permissions.refused = refused;
        auto app = make();
        // QTEST compares with the column of that name in the current row, so "asked", "requested"
        // and "alerts" need no QFETCH. The lists compare in order too, which proves the sequence
        // of the chain and not just its members.
        QTEST(m_permissions.asked, "asked");
        QTEST(m_permissions.requested, "requested");
        QTEST(m_alertBoxes->messages, "alerts");
        // Both flags are expected in every row, including the refused one and the desktop one:
        // they do not depend on how the chain ends.
        QVERIFY(m_lifecycle.keepAwake);
        QVERIFY(m_lifecycle.background);
    }

    // The inner block destroys the first app before the second is made, and the singletons are
    // released in between, so the host has to come back through prefs.ade. The first check shows
    // that a missing file gives an empty host.
    void hostPreferenceSurvivesARun()
    {
        {
            auto app = make();
            QCOMPARE(app->serverUrl(), QString());
            app->setServerUrl(QStringLiteral("class.example.org"));
            app->submit();
        }
        releaseShellSingletons();
        auto app = make();
        QCOMPARE(app->serverUrl(), QStringLiteral("class.example.org"));
    }

    // An answer has the form scheme, underscore, host and path. The first one here holds a second
    // underscore and is refused: the label shows the failure text, no page is requested and the
    // init params stay empty.
    void probeAnswer()
    {
        auto app = make();
        QSignalSpy opened(app.get(), &kavro2_final::loginPageRequested);
        app->probeAnswered(QStringLiteral("https_h_x"));
        QCOMPARE(app->resultLabel(), QStringLiteral("خطای ارتباط"));
        QCOMPARE(opened.count(), 0);
        QCOMPARE(GlobalModel::initParams(), QVariantMap());

        // ignoreMessage() also demands the message: the test fails if the warning does not arrive.
        // It must be set up before the call that causes it.
        QTest::ignoreMessage(QtWarningMsg, "no web view for the login page");
        app->probeAnswered(QStringLiteral("http_127.0.0.1:8080/Quilo\n"));
        QCOMPARE(app->loginPage()->location(), QStringLiteral("http://127.0.0.1:8080/Quilo/login.jsp?dest=app"));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("http://127.0.0.1:8080/Quilo/login.jsp?dest=app"));
        QCOMPARE(GlobalModel::initParams().value(QStringLiteral("host")).toString(), QStringLiteral("127.0.0.1:8080"));
        // The failure line keeps its text until the start screen is left.
        QCOMPARE(app->resultLabel(), QStringLiteral("خطای ارتباط"));
    }

    // The configuration address is scheme, host, first path segment and /assets/server.xml. With
    // no slash after the host the segment is Quilo; "/app/extra" gives app; a bare slash counts as
    // a path with an empty segment, hence the two slashes in a row.
    void loginStartsTheLiveChain_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("configuration");
        QTest::newRow("host alone: the default path")
            << QStringLiteral("https_127.0.0.1:9") << QStringLiteral("https://127.0.0.1:9/Quilo/assets/server.xml");
        QTest::newRow("first path segment only") << QStringLiteral("http_127.0.0.1:9/app/extra")
                                                 << QStringLiteral("http://127.0.0.1:9/app/assets/server.xml");
        QTest::newRow("bare slash") << QStringLiteral("http_127.0.0.1:9/")
                                    << QStringLiteral("http://127.0.0.1:9//assets/server.xml");
    }
    void loginStartsTheLiveChain()
    {
        QFETCH(QString, answer);
        // Stores the address carried by every configuration request. It is created before the app
        // so that no request can slip past it.
        CommandRecorder fetches(GetConfigurationEvent::GET_CONFIGURATION,
                                [](Event &e) { return QVariant(e.as<GetConfigurationEvent>()->url); });
        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        auto app = make();
        QTest::ignoreMessage(QtWarningMsg, "no web view for the login page");
        app->probeAnswered(answer);
        app->loginOK(QStringLiteral("ali"));
        QCOMPARE(app->currentState(), kavro2_final::PRELOADER);
        // value(0) yields an empty QVariant when nothing was recorded, so a missing request shows
        // up as a failed comparison instead of an index out of range. The size check below rules
        // out a second request.
        QTEST(fetches.records.value(0).toString(), "configuration");
        QCOMPARE(fetches.records.size(), 1);
        const QVariantMap params = GlobalModel::initParams();
        QCOMPARE(params.value(QStringLiteral("username")).toString(), QStringLiteral("ali"));
        QCOMPARE(params.value(QStringLiteral("mode")).toString(), QStringLiteral("live"));
        QCOMPARE(params.value(QStringLiteral("platform")).toString(), QStringLiteral("mobile"));

        // The connection model now leads: up enters "main" (once, however often it reports), down
        // goes back to the status panel.
        ConnectionModel::getInstance()->setNetConnected(true);
        QCOMPARE(app->currentState(), kavro2_final::MAIN);
        // The layout's organizeCount tells whether "main" was entered again. currentState() could
        // not show that, as it would read MAIN either way.
        const int arranged = m_views->layout(QStringLiteral("mobile_layout"))->organizeCount;
        QCOMPARE(arranged, 1);
        ConnectionModel::getInstance()->setNetConnected(true);
        QCOMPARE(m_views->layout(QStringLiteral("mobile_layout"))->organizeCount, arranged);
        ConnectionModel::getInstance()->setNetConnected(false);
        QCOMPARE(app->currentState(), kavro2_final::PRELOADER);
    }

    // The rows cross where the app stands with what happens to it. Going to the background keeps
    // only a live class running, with a notification and one stop_stream, and leaves the start
    // screen alone; the status panel and playback quit. After a notification, coming back cancels
    // it, and quits if the link was lost meanwhile.
    void lifecycle_data()
    {
        QTest::addColumn<QString>("state");  // "init", "preloader", "live", "playback"
        QTest::addColumn<bool>("notified");  // a notification was shown earlier in the run
        QTest::addColumn<QString>("action"); // "background", "foreground", "unfocused", "invoke", "back", "exit"
        QTest::addColumn<bool>("quits");
        QTest::addColumn<int>("shown");     // notifications shown by the action
        QTest::addColumn<int>("cancelled"); // cancellations by the action
        QTest::addColumn<int>("stopStream");

        QTest::newRow("background on start screen") << "init" << false << "background" << false << 0 << 0 << 0;
        QTest::newRow("background on status panel") << "preloader" << false << "background" << true << 0 << 0 << 0;
        QTest::newRow("background in live class") << "live" << false << "background" << false << 1 << 0 << 1;
        QTest::newRow("background in playback") << "playback" << false << "background" << true << 0 << 0 << 0;
        QTest::newRow("invoke after notification, class on") << "live" << true << "invoke" << false << 0 << 1 << 0;
        QTest::newRow("invoke after notification, link lost") << "preloader" << true << "invoke" << true << 0 << 1 << 0;
        QTest::newRow("invoke without notification") << "init" << false << "invoke" << false << 0 << 0 << 0;
        QTest::newRow("foreground after notification, class on")
            << "live" << true << "foreground" << false << 0 << 1 << 0;
        QTest::newRow("foreground after notification, link lost")
            << "preloader" << true << "foreground" << true << 0 << 1 << 0;
        QTest::newRow("a window without the focus is no background")
            << "preloader" << false << "unfocused" << false << 0 << 0 << 0;
        QTest::newRow("back on start screen") << "init" << false << "back" << true << 0 << 0 << 0;
        QTest::newRow("back on status panel") << "preloader" << false << "back" << true << 0 << 0 << 0;
        QTest::newRow("back in class") << "live" << false << "back" << false << 0 << 0 << 0;
        QTest::newRow("exit cancels notification") << "live" << true << "exit" << true << 0 << 1 << 0;
    }
    // Brings the app into the wanted state by the same calls a real run would make, clears what
    // that recorded, performs one action and counts its effects. The state "init" needs no step,
    // since make() leaves the app on the start screen.
    void lifecycle()
    {
        QFETCH(QString, state);
        QFETCH(bool, notified);
        QFETCH(QString, action);

        RuntimeInfo::setVersionText(QStringLiteral("AND 13"));
        // Grants the whole list in advance so that the start raises no permission alert and asks
        // the user for nothing.
        m_permissions.granted = kavro2_final::permissionList();
        CommandRecorder stops(QStringLiteral("stop_stream"));
        auto app = make();
        ClassSession session;
        session.setCourseName(QStringLiteral("ریاضی"));
        // A notification arises only in a live class, so rows with "notified" pass through
        // connected() even when they are to end on the status panel. The session supplies the
        // course name that the notification shows.
        if (state == QLatin1String("live") || state == QLatin1String("playback") || notified) {
            GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
            GlobalModel::getInstance()->setSession(&session);
            app->connected();
        }
        // The earlier notification is produced by a real suspension, not written into the fake.
        // Its text and its stop_stream are then cleared, so that the counts at the end belong to
        // the action alone.
        if (notified) {
            Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
            QCOMPARE(m_notifications.shown.size(), 1);
            QCOMPARE(m_notifications.shown.first(), (QStringList{QStringLiteral("t"), QStringLiteral("Quilo"),
                                                                 QStringLiteral("ریاضی"), QStringLiteral("Open")}));
            m_notifications.shown.clear();
            stops.records.clear();
        }
        // Follows the notification on purpose: for "link lost" the class was on when the app was
        // suspended, and the connection fell away afterwards.
        if (state == QLatin1String("preloader"))
            app->disconnected();
        // Playback is the connected state with another class mode, so connected() has already run
        // by now.
        if (state == QLatin1String("playback"))
            GlobalModel::getInstance()->setClassMode(QStringLiteral("playback"));
        // Cleared as the last step before the action, whatever the setup may have cancelled.
        m_notifications.cancelled.clear();

        if (action == QLatin1String("background"))
            Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
        else if (action == QLatin1String("foreground"))
            Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        else if (action == QLatin1String("unfocused"))
            Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        else if (action == QLatin1String("invoke"))
            app->invoke({});
        else if (action == QLatin1String("back"))
            app->backKey();
        else
            app->exit();
        // Quitting is put off to the scheduler, so due jobs must run before the lists are read.
        // Without this step the rows that expect a quit would find none.
        m_scheduler->advance(0);

        QFETCH(bool, quits);
        // Compares the full list of exit codes: {0} means exactly one quit with code 0, so
        // quitting twice would fail as well.
        QCOMPARE(m_lifecycle.quits, quits ? QList<int>{0} : QList<int>{});
        QTEST(int(m_notifications.shown.size()), "shown");
        QTEST(int(m_notifications.cancelled.size()), "cancelled");
        QTEST(int(stops.records.size()), "stopStream");
        // The session is a local object, so the global model has to let go of its pointer before
        // the function ends.
        GlobalModel::getInstance()->setSession(nullptr);
    }

    // Between exit() and the deferred quit the app may still be sent to the background. On the
    // status panel that would quit by itself, yet the list stays empty until the clock runs and
    // then holds a single 0, not two.
    void exitDefersQuitAndIgnoresBackground()
    {
        auto app = make();
        app->disconnected(); // "preloader": going to the background would quit at once
        app->exit();
        QVERIFY(m_lifecycle.quits.isEmpty());
        app->deactivate();
        QVERIFY(m_lifecycle.quits.isEmpty());
        m_scheduler->advance(0);
        QCOMPARE(m_lifecycle.quits, QList<int>{0});
    }

    // The three refused names belong to valid archives, so the name alone decides there: it must
    // end in .ozo, in lower case. broken.ozo passes the name check and fails on its content.
    void openLocalFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("validZip");
        QTest::addColumn<bool>("opened");

        QTest::newRow("ozo package") << QStringLiteral("class.ozo") << true << true;
        QTest::newRow("other extension") << QStringLiteral("class.zip") << true << false;
        QTest::newRow("ozo inside the name only") << QStringLiteral("class.ozo.txt") << true << false;
        QTest::newRow("upper-case extension") << QStringLiteral("class.OZO") << true << false;
        QTest::newRow("not an archive") << QStringLiteral("broken.ozo") << false << false;
    }
    void openLocalFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, validZip);
        QFETCH(bool, opened);

        const QString path = m_dir.filePath(name);
        if (validZip) {
            int error = 0;
            zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
            QVERIFY(z);
            // A session info file as the server writes it: one AMF0 object.
            ozo::amf::Amf0Writer info;
            info.write(QVariantMap{{QStringLiteral("totalTime"), 1000.0},
                                   {QStringLiteral("groupNo"), 1.0},
                                   {QStringLiteral("dateTime"), QStringLiteral("D")},
                                   {QStringLiteral("courseCode"), QStringLiteral("C1")}});
            const QByteArray bytes = info.take();
            // The final 0 of zip_source_buffer() leaves the buffer with the caller, and libzip
            // reads it only when the archive is written. "bytes" must therefore stay alive and
            // unchanged until zip_close() has returned.
            zip_file_add(z, "session_info.events",
                         zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0), 0);
            QCOMPARE(zip_close(z), 0);
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a zip");
        }

        auto app = make();
        QSignalSpy spy(app.get(), &kavro2_final::packageOpened);
        // Only the broken archive gets as far as being refused with a warning. A wrong extension
        // leads to the same alert, but no warning is expected for it.
        if (!validZip)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("package refused")));
        app->invoke({path});
        QCOMPARE(spy.count(), opened ? 1 : 0);
        QCOMPARE(m_alertBoxes->messages, opened ? QStringList() : QStringList{QStringLiteral("فایل ورودی نامعتبر")});
        // The signal carries the folder the package was unpacked into. The playback factory has to
        // point at that same folder, and both mode settings have to be in place, "playback" for
        // the class and "offline" for the playback model.
        if (opened) {
            const QString folder = spy.at(0).at(0).toString();
            QCOMPARE(OfflinePlaybackFactory::baseFile(), folder);
            QVERIFY(QFile::exists(folder + QStringLiteral("/session_info.events")));
            QCOMPARE(GlobalModel::initParams().value(QStringLiteral("mode")).toString(), QStringLiteral("playback"));
            QCOMPARE(PlaybackModel::getInstance()->mode(), QStringLiteral("offline"));
            // Unpacking leaves the folder on disk, so the test removes it once the checks are
            // done.
            QDir(folder).removeRecursively();
        }
        QFile::remove(path);
    }
};

// Creates the application object through which lifecycle() emits its state changes as qGuiApp. The
// .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_kavro2_final)
#include "tst_kavro2_final.moc"
