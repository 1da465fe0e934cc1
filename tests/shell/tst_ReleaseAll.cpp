/*
 * Fills the program's global slots one at a time and checks that Singletons::releaseAll() puts
 * each back to its default. A table row is a Slot, a pair of functions that fill a global and
 * probe it; one test body runs the same sequence for all rows: probe, fill, probe, release, probe.
 * Objects the slots point at are kept in m_held, so they outlive the release and are dropped in
 * cleanup(). Hooks that cannot be read back are probed by calling them and seeing whether a flag
 * gets set. A separate test checks the order of the release, instances before hooks.
 */
#include "core/alert/Alert.h"
#include "core/assets/MobileAssetsFactory.h"
#include "core/framework/LoginToken.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/platform/IAppLifecycle.h"
#include "core/platform/IDesktopLauncher.h"
#include "core/platform/IHostPage.h"
#include "core/platform/INativeFileChooser.h"
#include "core/platform/INotifications.h"
#include "core/platform/IPermissions.h"
#include "core/platform/LocalPreferences.h"
#include "core/platform/RuntimeInfo.h"
#include "core/seams/IShellViews.h"
#include "core/seams/MediaConnectionProvider.h"
#include "core/seams/PhonePopUps.h"
#include "core/seams/PlaybackHooks.h"
#include "core/util/AreaSingleton.h"
#include "core/util/HookSlot.h"
#include "core/util/Singletons.h"
#include "core/view/ViewFactory.h"
#include "live/connection/model/GrantTargets.h"
#include "live/connection/net/INetConnection.h"
#include "live/connection/net/NetConnectionFactory.h"
#include "live/dataaccess/hooks/ContentHooks.h"
#include "live/dataaccess/hooks/PhoneFileBrowser.h"
#include "live/dataaccess/hooks/PlaybackStart.h"
#include "live/dataaccess/hooks/RunningSessionsPresenter.h"
#include "live/dataaccess/model/ContentFileList.h"
#include "live/progress/model/ContentProgressModel.h"
#include "live/progress/model/ProgressTexts.h"
#include "media/engine/IAudioSink.h"
#include "media/engine/ILiveStream.h"
#include "media/engine/MediaEngine.h"
#include "media/engine/synthetic/SyntheticCaptureBackend.h"
#include "media/model/AttendanceLink.h"
#include "playback/control/PlaybackShellHooks.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/loader/OnlinePlaybackFactory.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/model/PresenterModuleFactory.h"
#include "presenter/model/ShareChoosers.h"
#include "presenter/presenterlivevideo/model/LiveVideoMedia.h"
#include "presenter/whiteboard/model/WhiteboardContent.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/view/BottomMenubar.h"
#include "presenter/whiteboard/view/SlidePlayerKit.h"
#include "shell/login/ILoginWebView.h"
#include "shell/mobile/ShellPhonePopUpLayer.h"
#include "support/FakeLocalMessageBridge.h"
#include "support/FakeScheduler.h"
#include "support/FakeShellViews.h"
#include "support/FakeSoftKeyboard.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

/// One global slot: how a test or the start-up fills it, and whether it holds its default.
struct Slot
{
    // Run once per row. It has to change what atDefault() sees, or the row fails before the
    // release is even tried.
    std::function<void()> fill;
    // Asked three times per row: before the fill, after it and after the release. It therefore has
    // to give a correct answer in a filled and in an empty state, and may be called repeatedly.
    std::function<bool()> atDefault;
};

// The classes from here to NoSlides do nothing on purpose. The rows only ask whether such an
// object is installed, so its methods just need harmless return values.
class NoViews : public ViewFactory
{
public:
    QQuickItem *createView(const QUrl &, BaseModule *, const QVariantMap &) override { return nullptr; }
};

class NoHostPage : public IHostPage
{
public:
    QString userAgent() const override { return {}; }
    void closeWindow() override {}
};

class NoLauncher : public IDesktopLauncher
{
public:
    QString status() const override { return {}; }
    void getApplicationVersion(const QString &, const QString &, std::function<void(const QString &)>) override {}
    void launchApplication(const QString &, const QString &, const QStringList &) override {}
};

// The callback is dropped without being called, so a caller waiting for a chosen file would get no
// answer.
class NoChooser : public INativeFileChooser
{
public:
    void browse(const QString &, const QString &, Callback) override {}
};

class NoLifecycle : public IAppLifecycle
{
public:
    void quit(int) override {}
    void setKeepAwake(bool) override {}
    void setRunInBackground(bool) override {}
};

// Refuses what it is asked about, and leaves a request unanswered.
class NoPermissions : public IPermissions
{
public:
    bool isGranted(const QString &) override { return false; }
    void request(const QString &, Answer) override {}
};

class NoNotifications : public INotifications
{
public:
    void show(const QString &, const QString &, const QString &, const QString &) override {}
    void cancel(const QString &) override {}
    bool isSupported() const override { return false; }
};

class NoSlides : public ISlidePlayerKit
{
public:
    std::unique_ptr<ISlidePlayerContainer> load(const QString &) override { return nullptr; }
};

// Makes componentComplete() public, so that a row can complete the bar itself without a QML
// engine.
class ShownBar : public BottomMenubar
{
public:
    using BottomMenubar::componentComplete;
};

/// Notes, as it goes, whether the test's scheduler is still installed.
class SchedulerWatcher : public AreaSingleton<SchedulerWatcher>
{
    // The constructor and destructor are private; the friendship is what lets the base template
    // reach them.
    friend class AreaSingleton<SchedulerWatcher>;
    SchedulerWatcher() { adopt(this); }
    // Runs during the release and looks at the scheduler at that very moment. If the hooks were
    // reset first, the cast would give null and sawFake would stay false.
    ~SchedulerWatcher() { sawFake = dynamic_cast<FakeScheduler *>(&Scheduler::instance()) != nullptr; }

public:
    // Static because it is read after the instance that wrote it is gone. It starts as false, so a
    // destructor that did not run cannot pass for a success.
    static inline bool sawFake = false;
};

} // namespace

// Needed to carry a Slot through a QVariant table cell. It stands outside the unnamed namespace
// because the macro specialises a Qt template and has to be used at global scope.
Q_DECLARE_METATYPE(Slot)

/// Singletons::releaseAll() takes every global of the program back to where a run starts: each
/// instance released, each hook and override slot at its default.
class tst_ReleaseAll : public QObject
{
    Q_OBJECT

    // What the slots point at lives until the check is done.
    std::vector<std::shared_ptr<void>> m_held;
    // Set when a hook installed by a row is called.
    bool m_called = false;

    // Creates an object, keeps it in m_held and returns the bare pointer that the install
    // functions take. The shared pointer to void remembers how to destroy the real type, so
    // unrelated classes can share one list. Some fakes, such as FakeScheduler, install themselves
    // when constructed; for those, holding them is the whole fill.
    template <class T, class... Args> T *hold(Args &&...args)
    {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        m_held.push_back(object);
        return object.get();
    }

    /// A hook that records its call; after the reset the call must not reach it.
    Slot calledHook(std::function<void(std::function<void()> record)> install, std::function<void()> call)
    {
        // The fill hands the installer a recorder that sets m_called. What install and call do
        // differs per row; the flag is shared, which works because one row runs at a time.
        return {[this, install] { install([this] { m_called = true; }); },
                [this, call] {
                    // Cleared before each probe, so that a call recorded by the previous probe is
                    // not counted again. After the fill the call sets the flag and the result is
                    // false; after the release the flag stays clear and the result is true.
                    m_called = false;
                    call();
                    return !m_called;
                }};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A factory without its tab maker says so on every blank tab.
        QLoggingCategory::setFilterRules(u"ozo.presenter.warning=false"_s);
    }

    // Also runs when a row stops at a failed check, so a slot left filled does not spill into the
    // next row. The release comes first: until it is done, globals may still point at objects in
    // m_held.
    void cleanup()
    {
        Singletons::releaseAll();
        m_held.clear();
    }

    // The functions stored here run after this one has returned. They capture values, shared
    // pointers or this, and no references to local variables.
    void everySlotIsBackToItsDefault_data()
    {
        QTest::addColumn<Slot>("slot");

        // Instances.
        QTest::newRow("PresenterModuleFactory") << Slot{[] { PresenterModuleFactory::getInstance(); },
                                                        [] { return !PresenterModuleFactory::existingInstance(); }};
        // The probe uses existingInstance() because it only looks. Asking through getInstance(),
        // as the fill does, would create the object and hide whether it had been released.
        QTest::newRow("ProgressTexts") << Slot{[] { ProgressTexts::getInstance(); },
                                               [] { return !ProgressTexts::existingInstance(); }};
        QTest::newRow("ContentFileList") << Slot{[] { ContentFileList::instance()->setFiles({new File}); },
                                                 [] { return !ContentFileList::existingInstance(); }};
        // Shared between fill and probe: the fill stores the model and the probe looks at the same
        // pointer later. A QPointer turns null when its object is destroyed, so this row tests
        // real destruction. It also starts as null, which makes the first probe pass.
        auto progress = std::make_shared<QPointer<ContentProgressModel>>();
        QTest::newRow("ContentProgressModel") << Slot{
            [progress] { *progress = ContentProgressModel::getProgressModelByConvertMode(u"a.pdf"_s, u"simple"_s); },
            [progress] { return progress->isNull(); }};
        // Completing the bar is what makes getInstance() return it. The bar belongs to m_held and
        // outlives the release, so the row tests that the global forgets it, not that the bar is
        // destroyed.
        QTest::newRow("BottomMenubar::getInstance")
            << Slot{[this] { hold<ShownBar>()->componentComplete(); }, [] { return !BottomMenubar::getInstance(); }};
        QTest::newRow("Alert::instance") << Slot{
            [this] {
                // The presenter takes ownership of the box by putting it into m_held. The box is
                // thus still alive after the release, and instance() has to turn null for another
                // reason than its destruction.
                Alert::setPresenter([this](Alert *box) { m_held.push_back(std::shared_ptr<Alert>(box)); });
                Alert::show(u"m"_s);
            },
            [] { return !Alert::instance(); }};

        // Platform seams and core hooks.
        QTest::newRow("Scheduler::install") << Slot{
            [this] { hold<FakeScheduler>(); }, [] { return !dynamic_cast<FakeScheduler *>(&Scheduler::instance()); }};
        QTest::newRow("ViewFactory::install")
            << Slot{[this] { ViewFactory::install(hold<NoViews>()); }, [] { return !ViewFactory::current(); }};
        QTest::newRow("IShellViews::install")
            << Slot{[this] { hold<FakeShellViews>(); }, [] { return !IShellViews::current(); }};
        QTest::newRow("IHostPage::install")
            << Slot{[this] { IHostPage::install(hold<NoHostPage>()); }, [] { return !IHostPage::current(); }};
        QTest::newRow("IDesktopLauncher::install") << Slot{[this] { IDesktopLauncher::install(hold<NoLauncher>()); },
                                                           [] { return !IDesktopLauncher::current(); }};
        QTest::newRow("ILocalMessageBridge::install")
            << Slot{[this] { hold<FakeLocalMessageBridge>(); }, [] { return !ILocalMessageBridge::current(); }};
        QTest::newRow("INativeFileChooser::install") << Slot{[this] { INativeFileChooser::install(hold<NoChooser>()); },
                                                             [] { return !INativeFileChooser::current(); }};
        // instance() is tested by type and not for null. The cast gives null for a built-in
        // default as well as for no object, so the probe holds in either case. The keyboard,
        // permission and notification rows work the same way.
        QTest::newRow("IAppLifecycle::install")
            << Slot{[this] { IAppLifecycle::install(hold<NoLifecycle>()); },
                    [] { return !dynamic_cast<NoLifecycle *>(IAppLifecycle::instance()); }};
        QTest::newRow("ISoftKeyboard::install")
            << Slot{[this] { hold<FakeSoftKeyboard>(); },
                    [] { return !dynamic_cast<FakeSoftKeyboard *>(ISoftKeyboard::instance()); }};
        QTest::newRow("IPermissions::install")
            << Slot{[this] { IPermissions::install(hold<NoPermissions>()); },
                    [] { return !dynamic_cast<NoPermissions *>(IPermissions::instance()); }};
        QTest::newRow("INotifications::install")
            << Slot{[this] { INotifications::install(hold<NoNotifications>()); },
                    [] { return !dynamic_cast<NoNotifications *>(INotifications::instance()); }};
        QTest::newRow("ISlidePlayerKit::install") << Slot{[this] { ISlidePlayerKit::install(hold<NoSlides>()); },
                                                          [] { return !ISlidePlayerKit::instance(); }};
        QTest::newRow("PhonePopUps::install") << Slot{[this] { PhonePopUps::install(hold<ShellPhonePopUpLayer>()); },
                                                      [] { return !PhonePopUps::layer(); }};
        // The default is a text of its own, not an empty string, so the probe compares with what
        // defaultVersionText() returns.
        QTest::newRow("RuntimeInfo::setVersionText")
            << Slot{[] { RuntimeInfo::setVersionText(u"AND 13"_s); },
                    [] { return RuntimeInfo::versionText() == RuntimeInfo::defaultVersionText(); }};
        // Read while the table is being built, before a row has changed it, and copied into the
        // probe. There is no fixed value to compare with, so the path found at the start serves as
        // the default.
        const QString preferences = LocalPreferences::path();
        QTest::newRow("LocalPreferences::setPath")
            << Slot{[] { LocalPreferences::setPath(u"elsewhere.ini"_s); },
                    [preferences] { return LocalPreferences::path() == preferences; }};
        QTest::newRow("GlobalModel::setInitParams")
            << Slot{[] {
                        GlobalModel::setInitParams({{u"platform"_s, u"mobile"_s}});
                    },
                    [] { return GlobalModel::initParams().isEmpty(); }};
        QTest::newRow("GlobalModel::setAssetsFactory")
            << Slot{[this] { GlobalModel::setAssetsFactory(hold<MobileAssetsFactory>()); },
                    [] { return !GlobalModel::assetsFactory(); }};
        // Building a factory is enough to trigger the maker, so the probe creates one and lets it
        // go at once. The maker returns null because only the call matters.
        QTest::newRow("MobileAssetsFactory::installMaker") << calledHook(
            [](auto record) {
                MobileAssetsFactory::installMaker<IConnectionAssets>([record]() -> std::shared_ptr<IConnectionAssets> {
                    record();
                    return nullptr;
                });
            },
            [] { MobileAssetsFactory made; });
        // Only the token is probed; the address that is set along with it is not.
        QTest::newRow("LoginToken") << Slot{[] { LoginToken::set(u"t0ken"_s, QUrl(u"https://h.example"_s)); },
                                            [] { return LoginToken::token().isEmpty(); }};
        QTest::newRow("MediaConnectionProvider::install") << calledHook(
            [](auto record) {
                MediaConnectionProvider::install([record]() -> IMediaConnection * {
                    record();
                    return nullptr;
                });
            },
            [] { MediaConnectionProvider::current(); });
        // Only the mode function is filled in. While installed it answers "playback"; once the set
        // of functions is reset, mode() has to answer with an empty string.
        QTest::newRow("PlaybackHooks::install") << Slot{[] {
                                                            PlaybackHooks::Functions hooks;
                                                            hooks.mode = [] { return u"playback"_s; };
                                                            PlaybackHooks::install(hooks);
                                                        },
                                                        [] { return PlaybackHooks::mode().isEmpty(); }};

        // Server access.
        QTest::newRow("ContentHooks::setPresenter")
            << Slot{[this] { ContentHooks::setPresenter(hold<WhiteboardContent>()); },
                    [] { return !ContentHooks::presenter(); }};
        // Flag writers are looked up by name, so fill and probe have to use the same key. The
        // writer itself is not called, only its presence is tested.
        QTest::newRow("GrantTargets") << Slot{
            [] { GrantTargets::addFlagWriter(u"chat"_s, [](const QString &, bool) {}); },
            [] { return !GrantTargets::flagWriter(u"chat"_s); }};
        // create() hands over an object the caller has to delete. With the recording hook it is
        // null, and deleting null does nothing; with the default, the probe frees whatever was
        // made.
        QTest::newRow("NetConnectionFactory::install") << calledHook(
            [](auto record) {
                NetConnectionFactory::install([record]() -> INetConnection * {
                    record();
                    return nullptr;
                });
            },
            [] { delete NetConnectionFactory::create(); });
        QTest::newRow("PhoneFileBrowser::install")
            << calledHook([](auto record) { PhoneFileBrowser::install([record](auto) { record(); }); },
                          [] { PhoneFileBrowser::open({}); });
        // This hook takes no arguments, so the recorder can be installed as it is. Hooks with
        // parameters need a small lambda around it that ignores them.
        QTest::newRow("PlaybackStart::install")
            << calledHook([](auto record) { PlaybackStart::install(record); }, [] { PlaybackStart::startOnline(); });
        QTest::newRow("RunningSessionsPresenter::install")
            << calledHook([](auto record) { RunningSessionsPresenter::install([record](auto, bool) { record(); }); },
                          [] { RunningSessionsPresenter::show({}, false); });
        QTest::newRow("LoginWebViewFactory::install") << calledHook(
            [](auto record) {
                LoginWebViewFactory::install([record]() -> ILoginWebView * {
                    record();
                    return nullptr;
                });
            },
            [] { LoginWebViewFactory::make(); });

        // Media.
        QTest::newRow("AttendanceLink::install") << Slot{[this] {
                                                             // The dispatcher is kept in m_held and the installed
                                                             // function returns its address. After the release,
                                                             // area() has to give null although the dispatcher
                                                             // still exists.
                                                             auto *area = hold<EventDispatcher>();
                                                             AttendanceLink::Functions link;
                                                             link.area = [area] { return area; };
                                                             AttendanceLink::install(link);
                                                         },
                                                         [] { return !AttendanceLink::area(); }};
        // Holds the address of the installed backend for the probe, which compares identity.
        // Before the fill it is null, so the first probe passes only if the engine already offers
        // a backend of its own. The audio sink row below follows the same pattern.
        auto backend = std::make_shared<ICaptureBackend *>(nullptr);
        QTest::newRow("MediaEngine::installCaptureBackend")
            << Slot{[this, backend] { MediaEngine::installCaptureBackend(*backend = hold<SyntheticCaptureBackend>()); },
                    [backend] { return MediaEngine::captureBackend() != *backend; }};
        auto sink = std::make_shared<IAudioSink *>(nullptr);
        QTest::newRow("MediaEngine::installAudioSink")
            << Slot{[this, sink] { MediaEngine::installAudioSink(*sink = hold<NullAudioSink>()); },
                    [sink] { return MediaEngine::audioSink() != *sink; }};
        // The stream returned by createStream() is not kept; a unique pointer frees it right away,
        // and the null one from the hook needs no freeing.
        QTest::newRow("MediaEngine::installStreamFactory") << calledHook(
            [](auto record) {
                MediaEngine::installStreamFactory([record]() -> std::unique_ptr<ILiveStream> {
                    record();
                    return nullptr;
                });
            },
            [] { MediaEngine::createStream(); });

        // Presenter and its parts.
        QTest::newRow("PresenterModuleFactory::installFullNameLookup")
            << Slot{[] { PresenterModuleFactory::installFullNameLookup([](const QString &) { return u"Ada"_s; }); },
                    [] { return PresenterModuleFactory::fullNameOf(u"ada"_s).isEmpty(); }};
        // This probe calls getInstance() and so leaves a factory instance behind, even after the
        // release under test. The cleanup() that follows each row removes it.
        QTest::newRow("PresenterModuleFactory::installWhiteboardMaker") << calledHook(
            [](auto record) {
                PresenterModuleFactory::installWhiteboardMaker(
                    [record](const QString &, const QString &, int, bool) -> PresenterModule * {
                        record();
                        return nullptr;
                    });
            },
            [] { PresenterModuleFactory::getInstance()->createNewModule(u"blank"_s, {}, 0, false); });
        // The arguments are as empty as the signature allows, including the answer function. The
        // recorder does not call it, so an empty one does no harm there.
        QTest::newRow("ShareChoosers::installFileChooser") << calledHook(
            [](auto record) {
                ShareChoosers::installFileChooser(
                    [record](int, const QStringList &, const QString &, ShareChoosers::Answer) { record(); });
            },
            [] { ShareChoosers::chooseFile(0, {}, {}, {}); });
        QTest::newRow("ShareChoosers::installOwnerChooser")
            << calledHook([](auto record) { ShareChoosers::installOwnerChooser([record](auto) { record(); }); },
                          [] { ShareChoosers::chooseOwner({}); });
        // One filled function is enough here: the list has one entry while installed and has to be
        // empty after the release.
        QTest::newRow("LiveVideoMedia::install") << Slot{[] {
                                                             LiveVideoMedia::Functions media;
                                                             media.participants = [] { return QVariantList{u"ada"_s}; };
                                                             LiveVideoMedia::install(media);
                                                         },
                                                         [] { return LiveVideoMedia::participants().isEmpty(); }};
        QTest::newRow("DeskshareModel::installWebNoticeOpener")
            << calledHook([](auto record) { DeskshareModel::installWebNoticeOpener(record); },
                          [] { DeskshareModel::openWebNotice(); });

        // Playback.
        QTest::newRow("OnlinePlaybackFactory::setBaseURL")
            << Slot{[] { OnlinePlaybackFactory::setBaseURL(u"https://h.example/repo"_s); },
                    [] { return OnlinePlaybackFactory::baseURL().isEmpty(); }};
        QTest::newRow("OfflinePlaybackFactory::setBaseFile")
            << Slot{[] { OfflinePlaybackFactory::setBaseFile(u"/tmp/session"_s); },
                    [] { return OfflinePlaybackFactory::baseFile().isEmpty(); }};
        QTest::newRow("PlaybackShellHooks::installDeskshareRelayStart")
            << calledHook([](auto record) { PlaybackShellHooks::installDeskshareRelayStart(record); },
                          [] { PlaybackShellHooks::startDeskshareRelay(); });
    }

    void everySlotIsBackToItsDefault()
    {
        // QFETCH makes a local copy of the row's Slot. The copied functions still share the
        // pointers they captured, so what fill() stores is seen by atDefault().
        QFETCH(Slot, slot);
        // Guards the row against a slot left over from earlier, which would make the later result
        // meaningless.
        QVERIFY2(slot.atDefault(), "the slot is filled before the test fills it");
        slot.fill();
        // Without this check a fill that has no effect, or a probe that is always true, would let
        // the row pass without testing anything.
        QVERIFY2(!slot.atDefault(), "filling the slot left it at its default");
        Singletons::releaseAll();
        // Read before the last probe, because some probes create instances again and would raise
        // the count.
        QCOMPARE(Singletons::count(), 0);
        QVERIFY(slot.atDefault());
    }

    // The hooks go after the instances: a destructor still finds what was installed.
    void instancesGoBeforeTheHooks()
    {
        // Installs itself on construction, as in the scheduler row. It lives on the stack until
        // the end of the test, so it outlasts the release and can still be examined by the
        // watcher's destructor.
        FakeScheduler clock;
        // The watcher has to exist before the release; its destructor is what takes the reading.
        SchedulerWatcher::getInstance();
        Singletons::releaseAll();
        QVERIFY(SchedulerWatcher::sawFake);
        // The second half of the order: after the instances the hook is gone too, although the
        // clock object itself is still alive.
        QVERIFY(!dynamic_cast<FakeScheduler *>(&Scheduler::instance()));
    }
};

// Unlike the guiless variant, this makes a GUI application object when the test is built with Qt
// Gui.
QTEST_MAIN(tst_ReleaseAll)
#include "tst_ReleaseAll.moc"
