/*
 * Runs the load of a saved session from event to result: recording() writes a small session to a
 * temporary folder, install() makes that folder the replay source, and dispatching
 * LoadSessionInfoEvent starts the load. The load is over when dispatch() returns, so the cases
 * check the clock, the arrange counter and the alerts right after it. The replay then moves on as
 * the fake scheduler is advanced. A source and its folder must be in place before the event is
 * sent, or the load fails.
 */
#include "core/eventmanager/BaseModule.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassMode.h"
#include "core/vo/ClassSession.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionStatus.h"
#include "playback/control/PlaybackControl.h"
#include "playback/control/PlaybackShellHooks.h"
#include "playback/events/LoadSessionInfoEvent.h"
#include "playback/events/PlaybackSourceEvent.h"
#include "playback/lang/PlaybackTexts.h"
#include "playback/loader/BasePlaybackModuleLoader.h"
#include "playback/loader/ModuleLoaderRegistry.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/model/PlaybackMode.h"
#include "playback/model/PlaybackModel.h"
#include "playback/model/PlaybackStatus.h"
#include "support/FakeAlertPresenter.h"
#include "support/FakeEventLoader.h"
#include "support/FakeScheduler.h"

#include "RecordedFiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

/// The load command on saved sessions: it arranges and plays once per load, a second load starts
/// the replay anew, and a failed load shows a message and goes back to the start screen.
class tst_LoadSessionInfoCommand : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<PlaybackControl> m_control;
    std::unique_ptr<FakeAlertPresenter> m_alerts;
    int m_arranged = 0;

    /// A recording with its session info and one chat record at 100 ms, in its own folder.
    std::unique_ptr<QTemporaryDir> recording(const QString &courseCode, double total)
    {
        // The folder is deleted together with this object, so the caller keeps the pointer for as
        // long as a load may read from it.
        auto dir = std::make_unique<QTemporaryDir>();
        RecordedFiles::writeFile(dir->filePath(u"session_info.events"_s),
                                 RecordedFiles::sessionInfo(total, 1, u"D"_s, u"Course"_s, courseCode));
        // The file name must match the session info above: course code A, group 1 and date D give
        // events/A_1_D_chat.events. The code is also the record's value, which shows later which
        // recording a change came from.
        RecordedFiles::writeFile(RecordedFiles::eventFile(dir->path(), courseCode + u"_1_D"_s, u"chat"_s),
                                 RecordedFiles::events({{u"message#0"_s, 100, courseCode, {}}}));
        return dir;
    }

    OfflinePlaybackFactory *install(const QString &folder)
    {
        PlaybackModel *clock = PlaybackModel::getInstance();
        auto *source = new OfflinePlaybackFactory(clock);
        clock->setLoaderFactory(source);
        clock->setMode(PlaybackMode::OFFLINE);
        // Static, so the folder holds for the class and not for this one source; a second
        // install() redirects it for the following load.
        OfflinePlaybackFactory::setBaseFile(folder);
        return source;
    }

private Q_SLOTS:
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        GlobalModel::setInitParams({{u"mode"_s, ClassMode::PLAYBACK}});
        m_control = std::make_unique<PlaybackControl>();
        m_alerts = std::make_unique<FakeAlertPresenter>();
        m_arranged = 0;
        PlaybackShellHooks::installOrganize([this] { ++m_arranged; });
    }
    void cleanup()
    {
        // The hooks go first. The way back captures a local counter of its case by reference, and
        // that counter is gone by now, so a late call must not reach it.
        PlaybackShellHooks::installOrganize({});
        PlaybackShellHooks::installBackToStart({});
        Singletons::releaseAll();
        // Objects handed to deleteLater() wait for an event loop, and none runs here; this deletes
        // them while the control and the scheduler still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_alerts.reset();
        m_control.reset();
        GlobalModel::setInitParams({});
        OfflinePlaybackFactory::setBaseFile(QString());
        m_scheduler.reset();
    }

    // The handler goes once it has run: a later "complete" arranges and plays nothing more.
    void loadArrangesAndPlaysOnce()
    {
        const auto first = recording(u"A"_s, 5000);
        OfflinePlaybackFactory *source = install(first->path());
        LoadSessionInfoEvent().dispatch();
        PlaybackModel *clock = PlaybackModel::getInstance();
        QCOMPARE(m_arranged, 1);
        QCOMPARE(clock->playbackStatus(), PlaybackStatus::PLAYING);
        QCOMPARE(clock->totalTime(), 5000.0);
        QVERIFY(ConnectionModel::getInstance()->netConnected());
        // Paused first, so that a second play() would show: the status would turn back to PLAYING.
        clock->pause();
        PlaybackSourceEvent again(PlaybackSourceEvent::COMPLETE);
        source->dispatchEvent(again);
        QCOMPARE(m_arranged, 1);
        QCOMPARE(clock->playbackStatus(), PlaybackStatus::PAUSED);
    }

    // Another load in the same run: the clock, the areas and their loaders start again, and each
    // area that had a loader gets one from the new source.
    void aSecondLoadStartsAnew()
    {
        const auto first = recording(u"A"_s, 5000);
        const auto second = recording(u"B"_s, 9000);
        install(first->path());
        LoadSessionInfoEvent().dispatch();
        BaseModule chat;
        FakeEventLoader events;
        PlaybackModel::getInstance()->loaderFactory()->createModuleLoader(&chat, u"chat"_s, &events);
        // Passes the record at 100 ms, so the area holds A's state and the clock stands at 500
        // when the second load begins.
        m_scheduler->advance(500);
        PlaybackModel *clock = PlaybackModel::getInstance();
        QCOMPARE(clock->elapsedTime(), 500.0);
        QCOMPARE(events.handled.size(), 1);
        QCOMPARE(events.handled.at(0).event.value().toString(), u"A"_s);

        install(second->path());
        LoadSessionInfoEvent().dispatch();
        QCOMPARE(events.resetCalls, 1);
        QCOMPARE(clock->elapsedTime(), 0.0);
        QCOMPARE(clock->totalTime(), 9000.0);
        QCOMPARE(m_arranged, 2);
        QCOMPARE(ModuleLoaderRegistry::getInstance()->count(), 1);
        // The clock began again at 0, so 250 ms are enough to pass B's record at 100 ms; the area
        // has then had one change from each recording.
        m_scheduler->advance(250);
        QCOMPARE(events.handled.size(), 2);
        QCOMPARE(events.handled.at(1).event.value().toString(), u"B"_s);
        QCOMPARE(events.handled.at(1).timeStamp, 100.0);
    }

    // A load that fails says so and goes back; without a shell's way back the start-up status
    // panel says the session could not be had.
    void aFailedLoadSaysSoAndGoesBack_data()
    {
        QTest::addColumn<bool>("shellGoesBack");
        QTest::newRow("the phone's start screen") << true;
        QTest::newRow("the web edition's status panel") << false;
    }
    void aFailedLoadSaysSoAndGoesBack()
    {
        QFETCH(bool, shellGoesBack);
        // There is no session info file in it, which is what makes the load fail.
        QTemporaryDir empty;
        install(empty.path());
        int back = 0;
        if (shellGoesBack)
            PlaybackShellHooks::installBackToStart([&] { ++back; });
        // Besides silencing the warnings, this demands them: Qt Test fails the case if an
        // announced message does not appear. Both must be announced before the dispatch.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"could not be loaded"_s));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"replay not started"_s));
        LoadSessionInfoEvent().dispatch();
        QCOMPARE(m_alerts->messages, QStringList{PlaybackTexts::loadFailed()});
        QCOMPARE(m_arranged, 0);
        QCOMPARE(PlaybackModel::getInstance()->playbackStatus(), PlaybackStatus::PAUSED);
        if (shellGoesBack)
            QCOMPARE(back, 1);
        else
            QCOMPARE(ConnectionModel::getInstance()->connectionStatus(), ConnectionStatus::GET_SESSION_INFO_FAILED);
    }

    // Without install() the model has no source at all; the user gets the same message as for a
    // folder without a session.
    void noSourceSaysSo()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no replay source"_s));
        LoadSessionInfoEvent().dispatch();
        QCOMPARE(m_alerts->messages, QStringList{PlaybackTexts::loadFailed()});
    }
};

QTEST_GUILESS_MAIN(tst_LoadSessionInfoCommand)
#include "tst_LoadSessionInfoCommand.moc"
