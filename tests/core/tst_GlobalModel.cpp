#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/model/GlobalModel.h"
#include "core/model/LayoutEvent.h"
#include "core/platform/RuntimeInfo.h"
#include "core/util/Singletons.h"
#include "playback/model/PlaybackModel.h"
#include "support/FakeScheduler.h"
#include "support/FakeShellViews.h"

#include <QtTest>
#include <cmath>
#include <memory>

class tst_GlobalModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<FakeShellViews> m_views;

    GlobalModel *start(const QString &mode, const QString &runtime = QStringLiteral("LNX 6.1"),
                       const QString &platform = QStringLiteral("web"))
    {
        RuntimeInfo::setVersionText(runtime);
        GlobalModel::setInitParams({{QStringLiteral("mode"), mode}, {QStringLiteral("platform"), platform}});
        return GlobalModel::getInstance();
    }

private Q_SLOTS:
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        m_views = std::make_unique<FakeShellViews>();
    }
    void cleanup()
    {
        Singletons::releaseAll();
        m_views.reset();
        m_scheduler.reset();
        RuntimeInfo::setVersionText(QString());
        GlobalModel::setInitParams({});
    }

    void deviceFamily_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<bool>("android");
        QTest::addColumn<bool>("ios");
        QTest::newRow("android") << "AND 13" << true << false;
        QTest::newRow("ios") << "IOS 17.2" << false << true;
        QTest::newRow("windows") << "WIN 10,0" << false << false;
        QTest::newRow("mac") << "MAC 14" << false << false;
        QTest::newRow("linux default") << QString() << false << false;
    }
    void deviceFamily()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, android);
        QFETCH(bool, ios);
        RuntimeInfo::setVersionText(runtime);
        QCOMPARE(GlobalModel::isAndroid(), android);
        QCOMPARE(GlobalModel::isIos(), ios);
        QCOMPARE(GlobalModel::isMobile(), android || ios);
    }

    void creationBuildsViewsAndWriterByEdition_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("root");
        QTest::newRow("web") << "LNX 6.1"
                             << "presentation_layout"
                             << "root:desktop";
        QTest::newRow("phone") << "AND 13"
                               << "mobile_layout"
                               << "root:mobile";
    }
    void creationBuildsViewsAndWriterByEdition()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, layout);
        QFETCH(QString, root);
        GlobalModel *m = start(QStringLiteral("live"), runtime);
        QCOMPARE(m->layoutName(), layout);
        QCOMPARE(m_views->log.first(), root);
        QVERIFY(m->view());
        QCOMPARE(m->view()->module(), m);
        QVERIFY(m->infoPanel());
        QVERIFY(m->mSharedPropertyManager());
        QCOMPARE(m->mSharedPropertyManager()->name(), QStringLiteral("global"));
        QVERIFY(m->mSharedPropertyManager()->persistent());
        QCOMPARE(static_cast<SharedPropertyManager *>(m->mSharedPropertyManager()), m->sharedPropertyManager());
        QVERIFY(m->name().isEmpty()); // only the writer carries "global"
        QVERIFY(std::isnan(m->elapsedTime()));
    }

    void meetingClock_data()
    {
        // Reports applied in order as (elapsed, status, attendance); then ticks of 100 ms.
        QTest::addColumn<QList<QList<double>>>("reports");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("attendance");
        QTest::addColumn<bool>("running");

        QTest::newRow("running report, no attendance")
            << QList<QList<double>>{{5000, 6, -1}} << 10 << 6000.0 << 1000.0 << true;
        QTest::newRow("attendance taken when > 0")
            << QList<QList<double>>{{5000, 6, 2000}} << 3 << 5300.0 << 2300.0 << true;
        QTest::newRow("attendance 0 ignored")
            << QList<QList<double>>{{5000, 6, 2000}, {7000, 6, 0}} << 0 << 7000.0 << 2000.0 << true;
        QTest::newRow("pause stops the clock")
            << QList<QList<double>>{{5000, 6, 2000}, {8000, 5, -1}} << 10 << 8000.0 << 2000.0 << false;
        QTest::newRow("other status keeps it running")
            << QList<QList<double>>{{5000, 6, -1}, {9000, 7, -1}} << 2 << 9200.0 << 200.0 << true;
        QTest::newRow("other status keeps it stopped")
            << QList<QList<double>>{{9000, 7, 300}} << 5 << 9000.0 << 300.0 << false;
        QTest::newRow("only status 6 restarts")
            << QList<QList<double>>{{1000, 6, -1}, {1000, 5, -1}, {1000, 7, -1}, {1000, 6, -1}} << 1 << 1100.0 << 100.0
            << true;
    }
    void meetingClock()
    {
        QFETCH(QList<QList<double>>, reports);
        QFETCH(int, ticks);
        QFETCH(double, elapsed);
        QFETCH(double, attendance);
        QFETCH(bool, running);

        GlobalModel *m = start(QStringLiteral("live"));
        QVERIFY(m->hasMeetingClock());
        QSignalSpy runningSpy(m, &GlobalModel::isRunningChanged);
        for (const auto &r : reports)
            m->updateTimeInfo(r[0], int(r[1]), r[2]);
        m_scheduler->advance(qint64(ticks) * 100);
        QCOMPARE(m->elapsedTime(), elapsed);
        QCOMPARE(m->attendanceTime(), attendance);
        QCOMPARE(m->isRunning(), running);
    }

    void playbackFollowsThePlaybackClock()
    {
        GlobalModel *m = start(QStringLiteral("playback"));
        QVERIFY(!m->hasMeetingClock());
        PlaybackModel::getInstance()->setElapsedTime(4200);
        QCOMPARE(m->elapsedTime(), 4200.0);
        m->setElapsedTime(1); // not read back in playback
        QCOMPARE(m->elapsedTime(), 4200.0);
        m->updateTimeInfo(5000, 6);
        m_scheduler->advance(1000);
        QVERIFY(!m->isRunning());
    }

    void changeLayout_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("raised");
        QTest::newRow("web to lobby") << "LNX 6.1"
                                      << "lobby_layout"
                                      << "lobby_layout" << 1;
        QTest::newRow("unknown name") << "LNX 6.1"
                                      << "nonsense"
                                      << "presentation_layout" << 0;
        QTest::newRow("empty name") << "LNX 6.1" << QString() << "presentation_layout" << 0;
        QTest::newRow("phone ignores it") << "AND 13"
                                          << "lobby_layout"
                                          << "mobile_layout" << 0;
    }
    void changeLayout()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QFETCH(int, raised);
        GlobalModel *m = start(QStringLiteral("live"), runtime);
        int layoutEvents = 0;
        m->addEventListener(LayoutEvent::LAYOUT_CHANGED, [&](Event &) { ++layoutEvents; });
        m->changeLayout(name);
        QCOMPARE(m->layoutName(), expected);
        QCOMPARE(layoutEvents, raised);
        if (raised)
            QCOMPARE(m_views->layout(expected)->organizeCount, 1);
    }

    void contentFullScreen()
    {
        GlobalModel *m = start(QStringLiteral("live"));
        QSignalSpy spy(m, &GlobalModel::contentFullScreenChanged);
        m->setContentFullScreen(true);
        m->setContentFullScreen(true);
        QCOMPARE(m_views->layout(ILayoutManager::PRESENTER_ONLY_LAYOUT)->organizeCount, 1);
        QCOMPARE(m->layoutName(), ILayoutManager::PRESENTATION_LAYOUT); // laid over, not replaced
        m->setContentFullScreen(false);
        QCOMPARE(m_views->layout(ILayoutManager::PRESENTATION_LAYOUT)->organizeCount, 1);
        QCOMPARE(spy.count(), 2);
        m->setContentFullScreen(false);
        QCOMPARE(m_views->layout(ILayoutManager::PRESENTATION_LAYOUT)->organizeCount, 1);
    }
};

QTEST_MAIN(tst_GlobalModel)
#include "tst_GlobalModel.moc"
