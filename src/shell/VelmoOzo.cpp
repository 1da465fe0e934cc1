#include "shell/VelmoOzo.h"

#include "attendeelist/control/AttendanceControl.h"
#include "attendeelist/model/LiveVideoHooks.h"
#include "chat/control/ChatControl.h"
#include "core/assets/MobileAssetsFactory.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/framework/HttpService.h"
#include "core/framework/Services.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/seams/ILayoutManager.h"
#include "core/view/QmlViewFactory.h"
#include "core/view/QuickWindows.h"
#include "core/view/ViewFactory.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/events/MediaConnectionEvent.h"
#include "live/dataaccess/control/DataAccessControl.h"
#include "live/dataaccess/hooks/RunningSessionsPresenter.h"
#include "media/control/MediaControl.h"
#include "note/control/NoteControl.h"
#include "playback/control/PlaybackControl.h"
#include "presenter/control/PresenterControl.h"
#include "presenter/deskshare/control/DeskshareControl.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/pointer/control/PointerControl.h"
#include "presenter/whiteboard/control/WhiteboardControl.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/control/WhiteboardPageControl.h"
#include "shell/PlaybackStartup.h"
#include "shell/ShellLogging.h"
#include "shell/ShellViews.h"
#include "shell/control/FrontControllers.h"
#include "shell/control/GlobalControl.h"
#include "shell/events/GetConfigurationEvent.h"
#include "shell/mobile/PhoneDialogs.h"
#include "shell/mobile/PhoneShellHooks.h"
#include "shell/model/WebDeskshareAlert.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

static const QString kSessionsWindowUrl = QStringLiteral("qrc:/qt/qml/Ozo/Shell/view/InProgressSessionsWindow.qml");

VelmoOzo::VelmoOzo(QQmlEngine *engine, const QUrl &baseUrl, QObject *parent)
    : QObject(parent), m_engine(engine), m_baseUrl(baseUrl)
{
    // Before any view is made: every view imports the application's modules.
    QuickWindows::addModuleImportPath(m_engine);

    // The thirteen front controllers and the registry of named HTTP services, once, in this order.
    m_controllers = FrontControllers::makeAll();

    installHooks();
}

void VelmoOzo::installHooks()
{
    // All of it before the status panel exists: the panel creates the connection model, and with
    // it the session-wide model, which takes its icon set and builds its views at once.
    PhoneShellHooks::installIconSets();
    PhoneShellHooks::installPopUps();
    LiveVideoHooks::install();
    PlaybackStartup::install();
    m_assetsFactory = std::make_unique<MobileAssetsFactory>();
    GlobalModel::setAssetsFactory(m_assetsFactory.get());
    m_viewFactory = std::make_unique<QmlViewFactory>(m_engine);
    ViewFactory::install(m_viewFactory.get());
    m_shellViews = std::make_unique<ShellViews>();
    IShellViews::install(m_shellViews.get());
    RunningSessionsPresenter::install(
        [this](const QVariantList &rows, bool mobile) { showRunningSessions(rows, mobile); });
    if (GlobalModel::isMobile())
        PhoneShellHooks::installFileBrowser();
    DeskshareModel::installWebNoticeOpener([] { WebDeskshareAlert::open(); });
}

void VelmoOzo::removeHooks()
{
    LiveVideoHooks::uninstall();
    PlaybackStartup::uninstall();
    RunningSessionsPresenter::install({});
    DeskshareModel::installWebNoticeOpener({});
    PhoneShellHooks::removeFileBrowser();
    if (IShellViews::current() == m_shellViews.get())
        IShellViews::install(nullptr);
    if (ViewFactory::current() == m_viewFactory.get())
        ViewFactory::install(nullptr);
    if (GlobalModel::assetsFactory() == m_assetsFactory.get())
        GlobalModel::setAssetsFactory(nullptr);
}

VelmoOzo::~VelmoOzo()
{
    if (m_connectionModel)
        m_connectionModel->removeEventListeners(this);
    removeHooks();
    // The root view belongs to the session-wide model: take it out before the window goes.
    if (m_mainPanel) {
        const QList<QQuickItem *> children = m_mainPanel->childItems();
        for (QQuickItem *child : children)
            child->setParentItem(nullptr);
    }
    delete m_window.data();
}

QQuickWindow *VelmoOzo::createWindow()
{
    if (m_window)
        return m_window;
    m_window = QuickWindows::open<QQuickWindow>(m_engine, QUrl(WINDOW_URL),
                                                {{QStringLiteral("app"), QVariant::fromValue(this)}});
    if (!m_window) {
        qCWarning(lcWebApp) << "the application has no window";
        return nullptr;
    }
    m_mainPanel = m_window->findChild<QQuickItem *>(QStringLiteral("mainPanel"));
    return m_window;
}

void VelmoOzo::applicationComplete()
{
    watchConnection();
    requestConfiguration();
}

void VelmoOzo::watchConnection()
{
    if (m_connectionModel)
        return;
    m_connectionModel = ConnectionModel::getInstance();
    m_connectionModel->addEventListener(
        MediaConnectionEvent::CONNECTED, [this](Event &) { setCurrentState(MAIN); }, this);
    // Back to the status panel, which tells why: a web edition left in "main" after the link went
    // would go on queueing writes that never reach anyone.
    m_connectionModel->addEventListener(
        MediaConnectionEvent::DISCONNECTED, [this](Event &) { setCurrentState(PRELOADER); }, this);
    // The start-up steps in the log, for support and for scripts that wait for a class to open.
    m_connectionModel->addEventListener(
        QStringLiteral("change"),
        [this](Event &) { qCInfo(lcWebApp) << "connection status" << m_connectionModel->connectionStatus(); }, this);
    Q_EMIT connectionModelChanged();
}

QUrl VelmoOzo::configurationUrl() const
{
    return m_baseUrl.resolved(QUrl(CONFIGURATION_FILE));
}

void VelmoOzo::requestConfiguration()
{
    GetConfigurationEvent event(configurationUrl().toString());
    event.dispatch();
}

QQuickItem *VelmoOzo::mainPanel() const
{
    return m_mainPanel;
}

QQuickWindow *VelmoOzo::window() const
{
    return m_window;
}

bool VelmoOzo::phoneSized() const
{
    return GlobalModel::isMobile();
}

bool VelmoOzo::rightToLeft() const
{
    // Read from a table of its own: the window is made before the session-wide model exists.
    const auto table = ILanguage::create<IGlobalLanguage, EnglishGlobal, PersianGlobal>(GlobalModel::language());
    return table->DIRECTION() == QLatin1String("rtl");
}

void VelmoOzo::setCurrentState(const QString &state)
{
    if (state == m_currentState)
        return;
    m_currentState = state;
    qCInfo(lcWebApp).noquote() << "state" << state;
    if (state != MAIN) {
        Q_EMIT currentStateChanged();
        return;
    }
    GlobalModel *global = GlobalModel::getInstance();
    BaseModuleViewer *rootView = global->view();
    if (rootView && m_mainPanel && rootView->parentItem() != m_mainPanel)
        rootView->setParentItem(m_mainPanel);
    Q_EMIT currentStateChanged();
    if (ILayoutManager *layout = global->layoutManager())
        layout->organize();
}

void VelmoOzo::showRunningSessions(const QVariantList &rows, bool mobile)
{
    if (!m_window) {
        qCWarning(lcWebApp) << "no window to show the running sessions over";
        return;
    }
    if (mobile) {
        PhoneDialogs::showRunningSessions(rows, m_window->contentItem());
        return;
    }
    QObject *list = QuickWindows::open(
        m_engine, QUrl(kSessionsWindowUrl),
        {{QStringLiteral("classList"), rows}, {QStringLiteral("parent"), QVariant::fromValue(m_window->contentItem())}},
        nullptr, m_window);
    if (!list)
        return;
    // Joining a row closes the list; closed, it goes.
    connect(list, SIGNAL(closed()), list, SLOT(deleteLater()));
    QMetaObject::invokeMethod(list, "open");
}
