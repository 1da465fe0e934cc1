// The playback bar in the layouts of a replay: one bar in its place at the bottom of every
// desktop layout and below the presenter area on the phone, never a second one however often the
// layout is arranged (every step backwards arranges it), a drag of its slider that goes on through
// a re-arrangement, left to right under the Persian texts, and the phone bar's replay picture.
// Screenshots of each layout go to the test artifacts.

#include "core/eventmanager/BaseModuleViewer.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/platform/IAppLifecycle.h"
#include "playback/RecordedFiles.h"
#include "playback/model/PlaybackModel.h"
#include "playback/model/PlaybackStatus.h"
#include "shell/QmlPlugins.h"
#include "shell/VelmoOzo.h"
#include "shell/kavro2_final.h"
#include "shell/layout/BaseLayout.h"
#include "shell/layout/LayoutManagerFactory.h"
#include "shell/layout/MobileLayout.h"
#include "shell/layout/ViewSlot.h"
#include "support/FakeScheduler.h"
#include "support/ShellFixture.h"
#include "support/ShellQmlFixture.h"

#include <QProcess>

#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// Each test starts one edition, with startWeb() or startPhone(), and shares the checks on the bar
// between them. The clock, the layouts and the bar are reached through singletons, so cleanup()
// has to release them before the next test.
class tst_PlaybackBar : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Replaces real time for the playback clock: a playing replay moves on only when a test calls
    // advance(), which allows exact comparisons.
    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<VelmoOzo> m_web;
    std::unique_ptr<kavro2_final> m_phone;
    std::unique_ptr<QQuickWindow> m_phoneWindow;

    static BaseModuleViewer *root() { return GlobalModel::getInstance()->view(); }
    static QQuickItem *bar() { return BaseLayout::playbackBar(); }
    static PlaybackModel *clock() { return PlaybackModel::getInstance(); }
    // The window of whichever edition the test started; the web edition owns its window, the
    // phone's is held here.
    QQuickWindow *window() const { return m_web ? m_web->window() : m_phoneWindow.get(); }

    /// The web edition replaying, in "main" and arranged.
    void startWeb()
    {
        // Goes in before the application is made, so that it comes up as a replay and not as a
        // live class.
        GlobalModel::setInitParams({{u"mode"_s, u"playback"_s}, {u"platform"_s, u"web"_s}});
        m_engine = std::make_unique<QQmlEngine>();
        m_web = std::make_unique<VelmoOzo>(m_engine.get(), QUrl(u"file:///nonexistent/"_s));
        QVERIFY(m_web->createWindow());
        m_web->window()->resize(1200, 760);
        QVERIFY(QTest::qWaitForWindowExposed(m_web->window()));
        // The watch must be on before the connection flag is set: it is that change which moves
        // the application to MAIN.
        m_web->watchConnection();
        ConnectionModel::getInstance()->setNetConnected(true);
        QCOMPARE(m_web->currentState(), VelmoOzo::MAIN);
        // In milliseconds: 3725000 is 3725 s, or 1 h 2 min 5 s, and 754000 is 754 s, or 12 min 34
        // s. The tests read these on the labels as 1:02:05 and 12:34.
        clock()->setTotalTime(3725000);
        clock()->setElapsedTime(754000);
    }

    /// The phone replaying a saved session that the user opened, in the phone layout.
    void startPhone()
    {
        // A package of the session information alone, made with the zip tool.
        const QString tree = m_dir.filePath(u"package"_s);
        QVERIFY(QDir().mkpath(tree));
        QVERIFY(RecordedFiles::writeFile(tree + u"/session_info.events"_s,
                                         RecordedFiles::sessionInfo(1800000, 3, u"D"_s, u"فیزیک ۱"_s, u"C1"_s)));
        const QString package = m_dir.filePath(u"class.ozo"_s);
        QProcess zip;
        // Run from inside the tree, so that the entry is named session_info.events at the root of
        // the archive, without the path of the temporary folder.
        zip.setWorkingDirectory(tree);
        zip.start(u"zip"_s, {u"-q"_s, u"-r"_s, package, u"."_s});
        if (!zip.waitForFinished(30000) || zip.exitCode() != 0)
            QSKIP("the zip tool is needed");

        RuntimeInfo::setVersionText(u"AND 13"_s);
        m_engine = std::make_unique<QQmlEngine>();
        m_phone = std::make_unique<kavro2_final>(u"0.1.0"_s, m_dir.filePath(u"prefs.ade"_s));
        m_phoneWindow.reset(m_phone->createWindow(m_engine.get()));
        QVERIFY(m_phoneWindow);
        m_phone->start();
        m_phoneWindow->resize(800, 480);
        QVERIFY(QTest::qWaitForWindowExposed(m_phoneWindow.get()));
        QVERIFY(m_phone->openLocalFile(package));
        QCOMPARE(m_phone->currentState(), kavro2_final::MAIN);
        // Opening a saved session starts it playing at once. It is paused on the next line so that
        // a test begins from a clock at rest.
        QCOMPARE(clock()->playbackStatus(), PlaybackStatus::PLAYING);
        clock()->pause();
        clock()->setElapsedTime(95000);
    }

    // Searches under the current bar at each call, so it needs a bar to be present.
    static QQuickItem *part(const char *name) { return findItem(bar(), QLatin1String(name)); }

    /// The bar stands once in the root view, in the place of the arrangement on screen, 30 px high
    /// across that place, and its parts run left to right.
    void checkBarIn(BaseLayout *layout)
    {
        QVERIFY(bar());
        // The same item must occur once in the root's tree; the loop below then looks for a
        // different item with the bar's name, which this count would miss.
        QCOMPARE(occurrences(root(), bar()), 1);
        int bars = 0;
        // findChildren() follows object ownership, which may still hold items taken off the
        // screen. The isAncestorOf() test counts just those that are really in the root's visual
        // tree.
        const QList<QQuickItem *> all = root()->findChildren<QQuickItem *>();
        for (QQuickItem *item : all)
            bars += item->objectName() == u"playbackNavigator"_s && root()->isAncestorOf(item) ? 1 : 0;
        QCOMPARE(bars, 1);
        // The slot is looked up in the tree of the given layout, so a bar left in the slot of an
        // earlier arrangement fails the next check.
        auto *place = layout->tree()->findChild<ViewSlot *>(u"playbackBarSlot"_s);
        QVERIFY(place);
        QCOMPARE(place->view(), bar());
        // Sizes settle when the layout is next polished, so the widths are waited for instead of
        // read once.
        QTRY_VERIFY(place->width() > 100);
        QTRY_COMPARE(bar()->width(), place->width());
        QCOMPARE(bar()->height(), 30.0);
        QTRY_COMPARE(place->height(), 30.0);

        const QRectF button = sceneRect(part("playbackButton"));
        const QRectF slider = sceneRect(part("playbackSlider"));
        const QRectF elapsed = sceneRect(part("elapsedLabel"));
        const QRectF total = sceneRect(part("totalLabel"));
        // Compared in scene coordinates, edge against edge: button, slider, elapsed time, total
        // time. A bar mirrored for Persian would have its button on the right and fail.
        QVERIFY2(button.right() <= slider.left() && slider.right() <= elapsed.left() && elapsed.right() <= total.left(),
                 "the bar runs left to right");
        QVERIFY(button.left() >= sceneRect(bar()).left());
        QVERIFY(total.right() <= sceneRect(bar()).right());
        // Nothing of it is cut: every part lies within the bar's 30 px.
        for (const QRectF &r : {button, slider, elapsed, total})
            QVERIFY(r.top() >= sceneRect(bar()).top() - 0.5 && r.bottom() <= sceneRect(bar()).bottom() + 0.5);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // In place before an application exists, so that the playback clock runs on it from the
        // start.
        m_scheduler = std::make_unique<FakeScheduler>();
    }
    void cleanup()
    {
        // Windows and applications go first, then the singletons that hold views. The engine
        // follows once the QML items are gone, and the scheduler is last because a running clock
        // may still have a tick on it.
        m_web.reset();
        m_phoneWindow.reset();
        m_phone.reset();
        releaseShellSingletons();
        m_engine.reset();
        m_scheduler.reset();
    }

    void oneBarInEveryDesktopLayout_data()
    {
        QTest::addColumn<QString>("layoutName");
        QTest::newRow("presentation") << u"presentation_layout"_s;
        QTest::newRow("lobby") << u"lobby_layout"_s;
        QTest::newRow("presenter only") << u"presenter_only_layout"_s;
    }
    void oneBarInEveryDesktopLayout()
    {
        QFETCH(QString, layoutName);
        startWeb();
        // The interface must really be right to left here, or the left to right check of the bar
        // would prove nothing.
        QCOMPARE(GlobalModel::getInstance()->mLang()->DIRECTION(), u"rtl"_s);
        auto *layout = static_cast<BaseLayout *>(LayoutManagerFactory::getLayoutManager(root(), layoutName));
        QVERIFY(layout);
        // A guarded pointer, so a bar that was deleted and made anew fails the comparison below
        // even if the count is still one.
        QPointer<QQuickItem> first = bar();
        for (int i = 0; i < 3; ++i)
            layout->organize();
        checkBarIn(layout);
        QCOMPARE(bar(), first.data());
        QCOMPARE(part("elapsedLabel")->property("text").toString(), u"12:34"_s);
        QCOMPARE(part("totalLabel")->property("text").toString(), u"1:02:05"_s);
        // The picture is taken from a drawn frame, so the last arrangement has to be rendered
        // first.
        QVERIFY(waitForNextFrame(window()));
        saveArtifact(window(), u"playback-bar-%1-fa.png"_s.arg(layoutName));
    }

    void stepsBackwardsMakeNoSecondBar()
    {
        startWeb();
        QPointer<QQuickItem> first = bar();
        QVERIFY(first);
        LayoutManagerFactory::getLayoutManager(root(), u"lobby_layout"_s);
        // Puts the lobby on screen, so that the first step backwards has a different layout to
        // replace.
        GlobalModel::getInstance()->changeLayout(u"lobby_layout"_s);
        // The clock starts at 754000, so each of these times is a step backwards. The first
        // changes the lobby for the presentation layout; the other two arrange the presentation
        // layout again.
        for (double at : {500000.0, 300000.0, 100000.0}) {
            clock()->setElapsedTime(at); // each step backwards puts the presentation layout back
            QCOMPARE(GlobalModel::getInstance()->layoutManager()->name(), u"presentation_layout"_s);
        }
        checkBarIn(static_cast<BaseLayout *>(GlobalModel::getInstance()->layoutManager()));
        QCOMPARE(bar(), first.data());
    }

    void theButtonPlaysAndPauses()
    {
        startWeb();
        // The web replay starts out paused, so the first click has to play.
        QCOMPARE(clock()->playbackStatus(), PlaybackStatus::PAUSED);
        QQuickItem *button = part("playbackButton");
        QTRY_VERIFY(button->width() > 0);
        clickItem(window(), button);
        QCOMPARE(clock()->playbackStatus(), PlaybackStatus::PLAYING);
        // Checked apart from the status, because a hold can stop the clock while the replay still
        // counts as playing, as in the drag below.
        QVERIFY(clock()->running());
        clickItem(window(), button);
        QCOMPARE(clock()->playbackStatus(), PlaybackStatus::PAUSED);
        QVERIFY(!clock()->running());
    }

    void aDragGoesOnThroughTheReArrangementOfAStepBackwards()
    {
        startWeb();
        clock()->play();
        QQuickItem *slider = part("playbackSlider");
        QTRY_VERIFY(slider->width() > 100);
        const QRectF track = sceneRect(slider);
        const double total = clock()->totalTime();
        // Where the handle stands now, then two points to the left of it.
        const double ratio = clock()->elapsedTime() / total;
        const QPoint handle(int(track.left() + track.width() * ratio), int(track.center().y()));
        QCOMPARE(GlobalModel::getInstance()->layoutManager()->name(), u"presentation_layout"_s);
        // The slot the bar is in now. A new arrangement puts the bar into another slot, and that
        // change of parent is how the test notices it.
        QPointer<QQuickItem> before = bar()->parentItem();
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, handle);
        QVERIFY(slider->property("pressed").toBool());
        // While the slider is held, a hold of its own stops the clock, so that playback does not
        // pull the handle away from the mouse.
        QVERIFY(clock()->holds().contains(PlaybackModel::SLIDER_HOLD));
        QVERIFY(!clock()->running());

        // First a tenth and then a fifth of the track to the left. The handle stood just over a
        // fifth along, so the second point is still on the track.
        QTest::mouseMove(window(), handle - QPoint(int(track.width() / 10), 0));
        QTest::mouseMove(window(), handle - QPoint(int(track.width() / 5), 0));
        // The step backwards arranged the layout again, and the slider is still held.
        QVERIFY(bar()->parentItem() != before.data());
        QVERIFY(slider->property("pressed").toBool());
        QCOMPARE(occurrences(root(), bar()), 1);
        const double dragged = clock()->elapsedTime();
        // Two tenths to the left take 745000 off 754000, so the clock ends near 9000. The limit is
        // 754000 - 372500 = 381500, which leaves ample room for rounding to whole pixels.
        QVERIFY(dragged < ratio * total - total / 10);
        QCOMPARE(slider->property("value").toDouble(), dragged);

        // Released where the last move ended, so the release itself does not change the time.
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, handle - QPoint(int(track.width() / 5), 0));
        QVERIFY(!slider->property("pressed").toBool());
        QVERIFY(!clock()->holds().contains(PlaybackModel::SLIDER_HOLD));
        // Lifting the hold is enough to go on: play() is not called again, since the replay was
        // playing before the drag.
        QVERIFY(clock()->running());
        // The clock goes on from where the drag ended.
        m_scheduler->advance(PlaybackModel::kTickMs);
        // Exactly one tick after the dragged time, so neither the time before the drag nor the
        // time spent holding comes back.
        QCOMPARE(clock()->elapsedTime(), dragged + PlaybackModel::kTickMs);
        QTRY_COMPARE(slider->property("value").toDouble(), dragged + PlaybackModel::kTickMs);
    }

    void oneBarBelowThePresenterAreaOnThePhone()
    {
        startPhone();
        MobileLayout *layout = MobileLayout::getInstance(nullptr);
        // The bar from before the repeated arrangements, to show that the phone layout moves it
        // and does not make another.
        QPointer<QQuickItem> first = bar();
        for (int i = 0; i < 3; ++i)
            layout->organize();
        checkBarIn(layout);
        QCOMPARE(bar(), first.data());
        QQuickItem *presenter = PresenterModel::getInstance()->view();
        QTRY_VERIFY(presenter->height() > 0);
        const QRectF p = sceneRect(presenter), b = sceneRect(bar());
        // The bar touches the lower edge of the presenter area with no gap, and the next two lines
        // give it the same left edge and width.
        QCOMPARE(b.top(), p.bottom());
        QCOMPARE(b.left(), p.left());
        QCOMPARE(b.width(), p.width());
        QVERIFY(waitForNextFrame(window()));
        saveArtifact(window(), u"playback-bar-mobile_layout-fa.png"_s);
    }

    void thePhoneBarShowsWhetherTheReplayPlays()
    {
        startPhone();
        QQuickItem *infoBar = GlobalModel::getInstance()->infoPanel();
        QVERIFY(infoBar);
        QQuickItem *icon = findItem(infoBar, u"replayStateIcon"_s);
        QVERIFY(icon);
        QVERIFY(icon->property("visible").toBool());
        QTRY_COMPARE(icon->property("status").toInt(), 1); // Image.Ready: the picture loaded
        // The picture shows the state, not what a press would do: pause while the replay is
        // paused, play while it runs.
        QVERIFY(icon->property("source").toUrl().toString().endsWith(u"pause.svg"_s));
        clock()->play();
        // Read without waiting, because the icon's source follows the status within the call.
        QVERIFY(icon->property("source").toUrl().toString().endsWith(u"play.svg"_s));
        clock()->pause();
        QVERIFY(icon->property("source").toUrl().toString().endsWith(u"pause.svg"_s));
    }
};

QTEST_MAIN(tst_PlaybackBar)
#include "tst_PlaybackBar.moc"
