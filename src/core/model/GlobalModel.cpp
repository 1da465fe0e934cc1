#include "core/model/GlobalModel.h"

#include "core/CoreLogging.h"
#include "core/assets/IAssetsFactory.h"
#include "core/assets/IGlobalAssets.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/eventmanager/GlobalEventLoader.h"
#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/model/LayoutEvent.h"
#include "core/platform/IDesktopLauncher.h"
#include "core/platform/RuntimeInfo.h"
#include "core/seams/ILayoutManager.h"
#include "core/seams/IPlaybackLoaderFactory.h"
#include "core/seams/IShellViews.h"
#include "core/seams/PlaybackHooks.h"
#include "core/util/HookSlot.h"
#include "core/util/Timer.h"
#include "core/vo/ClassMode.h"
#include "core/vo/TimeStatus.h"

#include <cmath>
#include <limits>

static constexpr int kMeetingClockStepMs = 100;

static QVariantMap &initParamsStore()
{
    static HookSlot<QVariantMap> params;
    return params.value();
}

bool GlobalModel::isAndroid()
{
    return RuntimeInfo::versionText().contains(QLatin1String("AND"));
}

bool GlobalModel::isIos()
{
    return RuntimeInfo::versionText().startsWith(QLatin1String("IOS"));
}

static IAssetsFactory *&installedAssetsFactory()
{
    static HookSlot<IAssetsFactory *> factory;
    return factory.value();
}

IAssetsFactory *GlobalModel::assetsFactory()
{
    return installedAssetsFactory();
}

void GlobalModel::setAssetsFactory(IAssetsFactory *factory)
{
    installedAssetsFactory() = factory;
}

QVariantMap GlobalModel::initParams()
{
    return initParamsStore();
}

void GlobalModel::setInitParams(const QVariantMap &params)
{
    initParamsStore() = params;
}

GlobalModel::GlobalModel() : BaseModule(nullptr), m_elapsedTime(std::numeric_limits<double>::quiet_NaN())
{
    adopt(this);
    m_lang = ILanguage::create<IGlobalLanguage, EnglishGlobal, PersianGlobal>(language());
    setLang(m_lang.get());
    if (installedAssetsFactory()) {
        m_assets = installedAssetsFactory()->globalAssets();
        setAssets(m_assets);
    }
    const QVariantMap params = initParams();
    const QString mode = params.value(QStringLiteral("mode")).toString();
    m_classMode = mode == ClassMode::PLAYBACK ? ClassMode::PLAYBACK : ClassMode::LIVE;
    m_host = params.value(QStringLiteral("host")).toString();
    m_protocol = params.value(QStringLiteral("protocol")).toString();
    m_platform = params.value(QStringLiteral("platform")).toString();

    if (m_platform == QLatin1String("web")) {
        m_airLoader = IDesktopLauncher::current();
        if (m_airLoader) {
            // The answer is not used; asking once tells the launcher to get ready.
            m_airLoader->getApplicationVersion(QStringLiteral("OzoDesktop"), QString(), [](const QString &) {});
        }
    }
    if (m_classMode == ClassMode::LIVE) {
        m_attendanceTimer = new Timer(kMeetingClockStepMs, false, this);
        QObject::connect(m_attendanceTimer, &Timer::timeout, this, &GlobalModel::tick);
    }
}

GlobalModel::~GlobalModel()
{
    // The writer talks to the loader and the model; take it down first.
    setSharedPropertyManager(nullptr);
    m_writer.reset();
    m_loader.reset();
    if (m_rootView)
        delete m_rootView.data();
    if (m_infoPanel)
        delete m_infoPanel.data();
}

void GlobalModel::build()
{
    // The writer first: the root view's creation starts the area, which asks it for the object.
    m_loader = std::make_unique<GlobalEventLoader>(this);
    // No fixed mode: the writer follows the model's class mode, which a package opened later sets.
    m_writer = std::make_unique<GlobalSharedPropertyManager>(this, QStringLiteral("global"), true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    const bool mobile = isMobile();
    if (IShellViews *views = IShellViews::current()) {
        m_rootView = views->createRootView(this, mobile);
        m_infoPanel = views->createInfoPanel(this, mobile);
        setView(m_rootView);
        m_layoutManager =
            views->getLayout(mobile ? ILayoutManager::MOBILE_LAYOUT : ILayoutManager::PRESENTATION_LAYOUT, m_rootView);
    } else {
        qCDebug(lcGlobal) << "no shell views installed; the session runs without a root view";
    }
}

void GlobalModel::initComponents()
{
    BaseModule::initComponents();
    if (m_writer)
        m_writer->requestForConnection();
}

void GlobalModel::reset() {}

QString GlobalModel::layoutName() const
{
    return m_layoutManager ? m_layoutManager->name() : QString();
}

void GlobalModel::setConfiguration(Configuration *configuration)
{
    if (m_configuration == configuration)
        return;
    m_configuration = configuration;
    Q_EMIT configurationChanged();
}

void GlobalModel::setCurrentUser(User *user)
{
    if (m_currentUser == user)
        return;
    m_currentUser = user;
    Q_EMIT currentUserChanged();
}

void GlobalModel::setSession(ClassSession *session)
{
    if (m_session == session)
        return;
    m_session = session;
    Q_EMIT sessionChanged();
}

void GlobalModel::setClassMode(const QString &mode)
{
    if (m_classMode == mode)
        return;
    m_classMode = mode;
    Q_EMIT classModeChanged();
}

double GlobalModel::elapsedTime() const
{
    if (m_classMode == ClassMode::PLAYBACK)
        return PlaybackHooks::elapsedTime();
    return m_elapsedTime;
}

void GlobalModel::setElapsedTime(double ms)
{
    if (m_elapsedTime == ms)
        return;
    m_elapsedTime = ms;
    Q_EMIT elapsedTimeChanged();
}

void GlobalModel::setAttendanceTime(double ms)
{
    if (m_attendanceTime == ms)
        return;
    m_attendanceTime = ms;
    Q_EMIT attendanceTimeChanged();
}

void GlobalModel::setIsRunning(bool running)
{
    if (m_isRunning == running)
        return;
    m_isRunning = running;
    Q_EMIT isRunningChanged();
}

void GlobalModel::tick()
{
    // A fixed step per tick, not the measured time: the server's reports correct any drift.
    const double elapsed = std::isnan(m_elapsedTime) ? 0 : m_elapsedTime;
    setElapsedTime(elapsed + kMeetingClockStepMs);
    setAttendanceTime(m_attendanceTime + kMeetingClockStepMs);
}

void GlobalModel::updateTimeInfo(double elapsedTime, int timeStatus, double attendanceTime)
{
    if (!m_attendanceTimer)
        return; // no meeting clock in playback
    setElapsedTime(elapsedTime);
    if (attendanceTime > 0)
        setAttendanceTime(attendanceTime);
    if (timeStatus == TimeStatus::PAUSED) {
        m_attendanceTimer->stop();
        setIsRunning(false);
    } else if (timeStatus == TimeStatus::PUBLISHING) {
        setIsRunning(true);
        if (!m_attendanceTimer->isActive())
            m_attendanceTimer->start();
    }
}

void GlobalModel::changeLayout(const QString &layoutName)
{
    if (isMobile())
        return;
    IShellViews *views = IShellViews::current();
    ILayoutManager *layout = views ? views->getLayout(layoutName, m_rootView) : nullptr;
    if (!layout)
        return;
    m_layoutManager = layout;
    qCInfo(lcGlobal).noquote() << "layout" << layoutName;
    layout->organize();
    if (m_rootView)
        m_rootView->ensurePolished();
    Q_EMIT layoutManagerChanged();
    LayoutEvent event(LayoutEvent::LAYOUT_CHANGED);
    dispatchEvent(event);
}

void GlobalModel::setContentFullScreen(bool on)
{
    if (m_contentFullScreen == on)
        return;
    if (on) {
        IShellViews *views = IShellViews::current();
        if (ILayoutManager *presenterOnly =
                views ? views->getLayout(ILayoutManager::PRESENTER_ONLY_LAYOUT, m_rootView) : nullptr)
            presenterOnly->organize();
    } else if (m_layoutManager) {
        m_layoutManager->organize();
    }
    m_contentFullScreen = on;
    Q_EMIT contentFullScreenChanged();
}
