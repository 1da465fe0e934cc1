/*
 * Sets up a whole session through start, asks PathResolverFactory for the resolver and compares
 * the address or file path it gives for a folder and a file name. start fills global state: the
 * runtime text, the GlobalModel, the PlaybackModel and the bases of both playback factories;
 * cleanup takes this back after each test and data row. The configuration and session belong to
 * the test object, while GlobalModel is handed plain pointers to them. A refused name shows up as
 * an empty result together with a warning.
 */
#include "core/model/GlobalModel.h"
#include "core/platform/RuntimeInfo.h"
#include "core/util/Singletons.h"
#include "core/util/pathresolve/IPathResolve.h"
#include "core/util/pathresolve/OfflinePathResolve.h"
#include "core/util/pathresolve/OnlinePathResolve.h"
#include "core/util/pathresolve/PathResolverFactory.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/loader/OnlinePlaybackFactory.h"
#include "playback/model/PlaybackModel.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class tst_PathResolve : public QObject
{
    Q_OBJECT

    std::unique_ptr<Configuration> m_configuration;
    // Kept as a member so that it outlives start; a test may change it afterwards, as GlobalModel
    // was given its pointer.
    std::unique_ptr<ClassSession> m_session;

    // Must run on a cleaned state: assigning a new configuration or session deletes the previous
    // one, whose pointer an earlier GlobalModel would still hold.
    void start(const QString &mode, const QString &playbackMode, const QString &runtime, const QString &repo,
               const QString &sessionRepo)
    {
        RuntimeInfo::setVersionText(runtime);
        GlobalModel::setInitParams({{QStringLiteral("mode"), mode},
                                    {QStringLiteral("protocol"), QStringLiteral("https:")},
                                    {QStringLiteral("host"), QStringLiteral("h.example:8443")}});
        GlobalModel *m = GlobalModel::getInstance();
        m_configuration = std::make_unique<Configuration>();
        m_configuration->setRepo(QVariantMap{{QStringLiteral("path"), repo}});
        m->setConfiguration(m_configuration.get());
        m_session = std::make_unique<ClassSession>();
        // Course code, group number and date are joined by underscores into the session folder:
        // "C1", 3 and "1403-01-02" give "C1_3_1403-01-02".
        m_session->setCourseCode(QStringLiteral("C1"));
        m_session->setGroupNo(3);
        m_session->setDatetime(QStringLiteral("1403-01-02"));
        m_session->setRepositoryPath(sessionRepo);
        m->setSession(m_session.get());
        PlaybackModel::getInstance()->setMode(playbackMode);
        // Both bases are set whatever the mode is. They differ from each other and from the live
        // host, which has a port, so an answer from the wrong source cannot look right.
        OnlinePlaybackFactory::setBaseURL(QStringLiteral("https://h.example/repo"));
        OfflinePlaybackFactory::setBaseFile(QStringLiteral("/tmp/pkg"));
    }

private Q_SLOTS:
    void cleanup()
    {
        // Released before the two objects below are deleted, so that GlobalModel is not left
        // holding pointers to them.
        Singletons::releaseAll();
        m_configuration.reset();
        m_session.reset();
        RuntimeInfo::setVersionText(QString());
        GlobalModel::setInitParams({});
        OnlinePlaybackFactory::setBaseURL(QString());
        OfflinePlaybackFactory::setBaseFile(QString());
    }

    // An empty expected text marks a row that must be refused; the test method then also demands a
    // warning.
    void resolvePath_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("playbackMode");
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("repo");
        QTest::addColumn<QString>("sessionRepo");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");

        const QString desktop = QStringLiteral("LNX 6.1");
        const QString phone = QStringLiteral("AND 13");
        // After the host come the repository "/repo", the session repository "/c1", the folder and
        // the name; the "/" inside the name stays a separator.
        QTest::newRow("live slide") << "live"
                                    << "" << desktop << "/repo"
                                    << "/c1" << PathResolverFactory::SIMPLE_CONTENT << "d/slide-1.png"
                                    << "https://h.example:8443/repo/c1/converted_simple/d/slide-1.png";
        // Backslashes in both repository paths become slashes: "\repo" and "\c1\x" give
        // "/repo/c1/x".
        QTest::newRow("live backslashes in repository paths")
            << "live"
            << "" << desktop << "\\repo"
            << "\\c1\\x" << PathResolverFactory::ANIMATED_CONTENT << "s.swf"
            << "https://h.example:8443/repo/c1/x/converted_animated/s.swf";
        // The name is percent-encoded as UTF-8 except for its slashes. Left plain, the ? would
        // start a query and the # a fragment, and the server would be asked for a shorter path.
        QTest::newRow("live names are encoded") << "live"
                                                << "" << desktop << "/repo"
                                                << "/c1" << PathResolverFactory::SIMPLE_CONTENT << u"درس 1/a?b#c.png"_qs
                                                << "https://h.example:8443/repo/c1/converted_simple/"
                                                   "%D8%AF%D8%B1%D8%B3%201/a%3Fb%23c.png";
        // Both # become %23. The playback base already ends in "/repo", so the repository appears
        // once and is not added again from the configuration.
        QTest::newRow("online stream with two #")
            << "playback"
            << "online" << desktop << "/repo"
            << "/c1" << PathResolverFactory::MEDIA << "video#C1_3_1403-01-02#bob#77.flv"
            << "https://h.example/repo/c1/playback/online/C1_3_1403-01-02/media/video%23C1_3_1403-01-02%23bob%2377.flv";
        // ROOT adds no folder, so the name follows the session folder after one slash and not two.
        QTest::newRow("online root has one slash")
            << "playback"
            << "online" << desktop << "/repo"
            << "/c1" << PathResolverFactory::ROOT << "session_info.events"
            << "https://h.example/repo/c1/playback/online/C1_3_1403-01-02/session_info.events";
        // An empty playback mode falls back to the online layout.
        QTest::newRow("playback mode not set is online")
            << "playback"
            << "" << desktop << "/repo"
            << "/c1" << PathResolverFactory::EVENTS << "C1_3_1403-01-02_chat.events"
            << "https://h.example/repo/c1/playback/online/C1_3_1403-01-02/events/C1_3_1403-01-02_chat.events";
        QTest::newRow("offline phone slide") << "playback"
                                             << "offline" << phone << ""
                                             << "" << PathResolverFactory::SIMPLE_CONTENT << "d/1.png"
                                             << "file:///tmp/pkg/converted_simple/d/1.png";
        // In a plain path # has no special meaning, so "v#1.flv" stays as it is, unlike the %23 of
        // the online rows.
        QTest::newRow("offline phone media") << "playback"
                                             << "offline" << phone << ""
                                             << "" << PathResolverFactory::MEDIA << "v#1.flv"
                                             << "/tmp/pkg/media/v#1.flv";
        QTest::newRow("offline phone events") << "playback"
                                              << "offline" << phone << ""
                                              << "" << PathResolverFactory::EVENTS << "a.events"
                                              << "/tmp/pkg/events/a.events";
        QTest::newRow("offline desktop slide") << "playback"
                                               << "offline" << desktop << ""
                                               << "" << PathResolverFactory::SIMPLE_CONTENT << "d/1.png"
                                               << "/tmp/pkg/converted_simple/d/1.png";
        QTest::newRow("offline parent step refused") << "playback"
                                                     << "offline" << desktop << ""
                                                     << "" << PathResolverFactory::EVENTS << "../../etc/passwd"
                                                     << "";
        // From /tmp/pkg/events this name goes into a, back, and up once more to /tmp/pkg/x. That
        // is still inside the package but outside the events folder, and it is refused.
        QTest::newRow("offline nested parent step refused") << "playback"
                                                            << "offline" << desktop << ""
                                                            << "" << PathResolverFactory::EVENTS << "a/../../x"
                                                            << "";
        // A slide name may contain a folder, as in "d/1.png", but a stream name in MEDIA has to be
        // a single segment.
        QTest::newRow("offline stream name with a slash refused") << "playback"
                                                                  << "offline" << desktop << ""
                                                                  << "" << PathResolverFactory::MEDIA << "a/b.flv"
                                                                  << "";
        QTest::newRow("online stream name with a backslash refused")
            << "playback"
            << "online" << desktop << "/repo"
            << "/c1" << PathResolverFactory::MEDIA << "a\\b.flv"
            << "";
        // Here the parent steps stand between backslashes, so a search for "../" alone would not
        // find them.
        QTest::newRow("offline backslash parent step refused") << "playback"
                                                               << "offline" << desktop << ""
                                                               << "" << PathResolverFactory::MEDIA << "a\\..\\..\\x"
                                                               << "";
        QTest::newRow("offline absolute refused") << "playback"
                                                  << "offline" << desktop << ""
                                                  << "" << PathResolverFactory::ROOT << "/etc/passwd"
                                                  << "";
        QTest::newRow("offline control character refused")
            << "playback"
            << "offline" << desktop << ""
            << "" << PathResolverFactory::MEDIA << u"v\u0001.flv"_qs << "";
        // The literal operator passes the length along, so the NUL stays inside the QString and
        // does not end it after "v".
        QTest::newRow("offline NUL refused") << "playback"
                                             << "offline" << desktop << ""
                                             << "" << PathResolverFactory::MEDIA << QString(u"v\0x.flv"_qs) << "";
        QTest::newRow("online parent step refused") << "playback"
                                                    << "online" << desktop << "/repo"
                                                    << "/c1" << PathResolverFactory::MEDIA << "../../x.flv"
                                                    << "";
        // U+007F is a control character too, although it lies far above the others; a test for
        // codes under 0x20 would miss it.
        QTest::newRow("online control character refused")
            << "playback"
            << "online" << desktop << "/repo"
            << "/c1" << PathResolverFactory::EVENTS << u"a\u007f.events"_qs << "";
    }
    void resolvePath()
    {
        QFETCH(QString, mode);
        QFETCH(QString, playbackMode);
        QFETCH(QString, runtime);
        QFETCH(QString, repo);
        QFETCH(QString, sessionRepo);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, expected);

        start(mode, playbackMode, runtime, repo, sessionRepo);
        // The expectation has to be set before the call. It fails the test when no matching
        // warning arrives, so a silent refusal does not pass.
        if (expected.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^refused a")));
        QCOMPARE(PathResolverFactory::getPathResolve()->resolvePath(folder, file), expected);
    }

    // Online the session name is one segment of the address: a "/" in it cannot add a folder.
    void onlineSessionNameIsOneSegment()
    {
        start(QStringLiteral("playback"), QStringLiteral("online"), QStringLiteral("LNX 6.1"), QStringLiteral("/repo"),
              QStringLiteral("/c1"));
        m_session->setCourseCode(QStringLiteral("a/b"));
        QCOMPARE(PathResolverFactory::getPathResolve()->resolvePath(PathResolverFactory::ROOT,
                                                                    QStringLiteral("session_info.events")),
                 QStringLiteral("https://h.example/repo/c1/playback/online/a%2Fb_3_1403-01-02/session_info.events"));
        // The address is built anew on each call: the changed course code takes effect without
        // another start.
        m_session->setCourseCode(QStringLiteral(".."));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^refused a")));
        QCOMPARE(PathResolverFactory::getPathResolve()->resolvePath(PathResolverFactory::ROOT, QStringLiteral("x")),
                 QString());
    }

    // A link inside the package that leads out of it is refused like a name that climbs out.
    void offlineLinkOutOfThePackageRefused()
    {
        QTemporaryDir package;
        QTemporaryDir outside;
        QVERIFY(QDir().mkpath(package.path() + QStringLiteral("/media")));
        QFile secret(outside.filePath(QStringLiteral("secret.flv")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.close();
        // The target exists, so the link does not dangle and the refusal cannot be put down to a
        // missing file.
        QVERIFY(QFile::link(secret.fileName(), package.path() + QStringLiteral("/media/v.flv")));
        // An ordinary file in the same folder shows that the package itself can be resolved and
        // that the link makes the difference.
        QFile inside(package.path() + QStringLiteral("/media/w.flv"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.close();
        start(QStringLiteral("playback"), QStringLiteral("offline"), QStringLiteral("LNX 6.1"), QString(), QString());
        // start sets the base to /tmp/pkg, so the real package has to be set after it.
        OfflinePlaybackFactory::setBaseFile(package.path());
        IPathResolve *resolver = PathResolverFactory::getPathResolve();
        QCOMPARE(resolver->resolvePath(PathResolverFactory::MEDIA, QStringLiteral("w.flv")),
                 package.path() + QStringLiteral("/media/w.flv"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^refused a link")));
        QCOMPARE(resolver->resolvePath(PathResolverFactory::MEDIA, QStringLiteral("v.flv")), QString());
    }

    void resolverByMode()
    {
        // Live mode wins over the playback mode: "offline" has no say here, and the online
        // resolver is expected.
        start(QStringLiteral("live"), QStringLiteral("offline"), QStringLiteral("LNX 6.1"), QString(), QString());
        QCOMPARE(PathResolverFactory::getPathResolve(), static_cast<IPathResolve *>(OnlinePathResolve::getInstance()));
        // Called by hand because a second start on the old state would delete the configuration
        // that the first GlobalModel still points to.
        cleanup();
        start(QStringLiteral("playback"), QStringLiteral("offline"), QStringLiteral("LNX 6.1"), QString(), QString());
        QCOMPARE(PathResolverFactory::getPathResolve(), static_cast<IPathResolve *>(OfflinePathResolve::getInstance()));
    }
};

QTEST_GUILESS_MAIN(tst_PathResolve)
#include "tst_PathResolve.moc"
