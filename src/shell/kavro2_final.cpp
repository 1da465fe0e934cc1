#include "shell/kavro2_final.h"

#include "shell/platform/QuickFileChooser.h"

#include "attendeelist/model/LiveVideoHooks.h"
#include "core/alert/Alert.h"
#include "core/assets/MobileAssetsFactory.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/framework/CommandEvent.h"
#include "core/framework/FrontController.h"
#include "core/model/GlobalModel.h"
#include "core/platform/IAppLifecycle.h"
#include "core/platform/IPermissions.h"
#include "core/seams/ILayoutManager.h"
#include "core/util/Scheduler.h"
#include "core/view/QuickWindows.h"
#include "core/vo/ClassMode.h"
#include "core/vo/ClassSession.h"
#include "live/connection/events/MediaConnectionEvent.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/dataaccess/hooks/RunningSessionsPresenter.h"
#include "playback/control/PlaybackShellHooks.h"
#include "playback/events/LoadSessionInfoEvent.h"
#include "playback/events/PlaybackSourceEvent.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/model/PlaybackMode.h"
#include "playback/model/PlaybackModel.h"
#include "playback/unzip/PackageUnzip.h"
#include "playback/unzip/UnpackedFolders.h"
#include "presenter/deskshare/model/DeskshareConnector.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "shell/MobileShellViews.h"
#include "shell/PlaybackStartup.h"
#include "shell/ShellLogging.h"
#include "shell/control/FrontControllers.h"
#include "shell/events/ExitingEvent.h"
#include "shell/events/GetConfigurationEvent.h"
#include "shell/lang/IDesktopLanguage.h"
#include "shell/login/LoginPage.h"
#include "shell/login/LoginProbe.h"
#include "shell/mobile/NotificationHelper.h"
#include "shell/mobile/PhoneDialogs.h"
#include "shell/mobile/PhoneShellHooks.h"
#include "shell/mobile/myDialog.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>

namespace {
/// Raised when a live class goes to the background: the own camera and microphone stop.
const QString STOP_STREAM = QStringLiteral("stop_stream");
} // namespace

kavro2_final::kavro2_final(const QString &appVersion, const QString &preferenceFile, QObject *parent)
    : QObject(parent), m_appVersion(appVersion)
{
    m_controllers = FrontControllers::makeAll();
    if (GlobalModel::language() == QLatin1String("en"))
        m_language = std::make_unique<EnglishDesktop>();
    else
        m_language = std::make_unique<PersianDesktop>();
    m_userData = std::make_unique<QSettings>(preferenceFile.isEmpty() ? defaultPreferenceFile() : preferenceFile,
                                             QSettings::IniFormat);
    m_network = new QNetworkAccessManager(this);
    m_loginPage = new LoginPage(this);
    connect(m_loginPage, &LoginPage::loginOk, this, &kavro2_final::loginOK);
}

kavro2_final::~kavro2_final()
{
    RunningSessionsPresenter::install({});
    PhoneShellHooks::removeFileBrowser();
    LiveVideoHooks::uninstall();
    PlaybackStartup::uninstall();
    PlaybackShellHooks::installBackToStart({});
    // The packages of this run were unpacked for it alone.
    UnpackedFolders::removeAll();
    if (m_assetsFactory && GlobalModel::assetsFactory() == m_assetsFactory.get())
        GlobalModel::setAssetsFactory(nullptr);
}

QString kavro2_final::defaultPreferenceFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quilo/") +
           PREFERENCE_FILE;
}

QStringList kavro2_final::permissionList()
{
    if (GlobalModel::isAndroid())
        return {QStringLiteral("camera"), QStringLiteral("microphone"), QStringLiteral("storage")};
    if (GlobalModel::isIos())
        return {QStringLiteral("camera"), QStringLiteral("microphone"), QStringLiteral("photos")};
    return {};
}

void kavro2_final::start()
{
    const QStringList permissions = permissionList();
    if (!permissions.isEmpty())
        checkPermission(permissions, 0);
    installIconSet();
    // The live-camera tab reaches the participants' media panels and names through these.
    LiveVideoHooks::install();
    PlaybackStartup::install();
    PhoneShellHooks::installFileBrowser();
    PhoneShellHooks::installPopUps();
    // Folders of packages from runs that ended without cleaning up.
    UnpackedFolders::removeStale();
    RunningSessionsPresenter::install([](const QVariantList &rows, bool) { PhoneDialogs::showRunningSessions(rows); });
    GlobalModel::setInitParams({});
    IAppLifecycle::instance()->setKeepAwake(true);
    m_userData->sync();
    const QString host = m_userData->value(HOST_KEY).toString();
    if (!host.isEmpty())
        setServerUrl(host);
    IAppLifecycle::instance()->setRunInBackground(true);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &kavro2_final::applicationStateChanged,
                Qt::UniqueConnection);
}

void kavro2_final::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
        if (m_inBackground)
            return;
        m_inBackground = true;
        deactivate();
    } else if (state == Qt::ApplicationActive && m_inBackground) {
        m_inBackground = false;
        invoke({});
    }
}

void kavro2_final::installIconSet()
{
    // The areas' sets are made once per factory and held by the models that took them, so a
    // factory already in place stays.
    if (GlobalModel::assetsFactory())
        return;
    PhoneShellHooks::installIconSets();
    m_assetsFactory = std::make_unique<MobileAssetsFactory>();
    GlobalModel::setAssetsFactory(m_assetsFactory.get());
}

void kavro2_final::checkPermission(const QStringList &permissions, int index)
{
    IPermissions *service = IPermissions::instance();
    auto next = [this, permissions, index] {
        if (index + 1 < permissions.size())
            checkPermission(permissions, index + 1);
    };
    if (service->isGranted(permissions.at(index))) {
        next();
        return;
    }
    QPointer<kavro2_final> self(this);
    service->request(permissions.at(index), [self, permissions, next](bool granted) {
        if (!self)
            return;
        if (granted)
            next();
        else
            Alert::show(QStringLiteral("permission error for ") + permissions.join(QLatin1Char(',')) +
                        QStringLiteral("failed "));
    });
}

void kavro2_final::setServerUrl(const QString &url)
{
    if (m_serverUrl == url)
        return;
    m_serverUrl = url;
    Q_EMIT serverUrlChanged();
}

void kavro2_final::submit()
{
    m_userData->setValue(HOST_KEY, m_serverUrl);
    m_userData->sync();

    const QString address = LoginProbe::probeAddress(m_serverUrl);
    if (address.isEmpty()) {
        probeFailed();
        return;
    }
    QNetworkRequest request{QUrl(address)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);
    m_loginRequest = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // Only the answer of the latest press counts.
        if (reply != m_loginRequest)
            return;
        if (reply->error() != QNetworkReply::NoError) {
            qCInfo(lcShell) << "login probe failed:" << reply->errorString();
            probeFailed();
            return;
        }
        // The answer is one short line; anything longer is not a probe answer.
        probeAnswered(QString::fromUtf8(reply->read(4096)));
    });
}

void kavro2_final::probeAnswered(const QString &answer)
{
    const std::optional<LoginProbeAnswer> parsed = LoginProbe::parse(answer);
    if (!parsed) {
        probeFailed();
        return;
    }
    QVariantMap params;
    params.insert(QStringLiteral("protocol"), parsed->protocol);
    params.insert(QStringLiteral("host"), parsed->host);
    params.insert(QStringLiteral("path"), parsed->path);
    GlobalModel::setInitParams(params);
    m_loginLocation = parsed->loginAddress();
    m_loginPage->setLocation(m_loginLocation);
    m_loginPage->open();
    Q_EMIT loginPageRequested(m_loginLocation);
}

void kavro2_final::probeFailed()
{
    showFailure(CONNECTION_ERROR);
}

void kavro2_final::showFailure(const QString &text)
{
    if (m_resultLabel == text)
        return;
    m_resultLabel = text;
    Q_EMIT resultLabelChanged();
}

void kavro2_final::loginOK(const QString &username)
{
    QVariantMap params = GlobalModel::initParams();
    params.insert(QStringLiteral("username"), username);
    params.insert(QStringLiteral("mode"), QStringLiteral("live"));
    params.insert(QStringLiteral("platform"), QStringLiteral("mobile"));
    GlobalModel::setInitParams(params);
    // The status panel is made on entering "preloader"; it makes the connection model, and
    // with it the session-wide model from these launch parameters.
    setState(PRELOADER);
    GetConfigurationEvent event(params.value(QStringLiteral("protocol")).toString() + QStringLiteral("//") +
                                params.value(QStringLiteral("host")).toString() +
                                params.value(QStringLiteral("path")).toString() + QStringLiteral("/assets/server.xml"));
    event.dispatch();
    watchConnection();
}

void kavro2_final::watchConnection()
{
    if (m_connectionModel)
        return;
    m_connectionModel = ConnectionModel::getInstance();
    m_connectionModel->addEventListener(
        MediaConnectionEvent::CONNECTED, [this](Event &) { connected(); }, this);
    m_connectionModel->addEventListener(
        MediaConnectionEvent::DISCONNECTED, [this](Event &) { disconnected(); }, this);
    // The start-up steps in the log, for support and for scripts that wait for a class to open.
    m_connectionModel->addEventListener(
        QStringLiteral("change"),
        [this](Event &) { qCInfo(lcShell) << "connection status" << m_connectionModel->connectionStatus(); }, this);
}

QQuickWindow *kavro2_final::window() const
{
    return m_window;
}

QQuickItem *kavro2_final::mainView() const
{
    return m_window ? m_window->findChild<QQuickItem *>(QStringLiteral("mainView")) : nullptr;
}

void kavro2_final::connected()
{
    // The connection model reports every assignment; only the first of a run of reports arranges.
    if (m_state == MAIN) {
        installDeskshareConnector();
        return;
    }
    setState(MAIN);
    GlobalModel *global = GlobalModel::getInstance();
    if (!m_watchingGlobal) {
        m_watchingGlobal = true;
        global->addEventListener(
            ExitingEvent::EXITING, [this](Event &) { exit(); }, this);
    }
    // The root view stands in the main group before it is arranged, so the arrangement takes the
    // application's size and the root view's first sizing is no resize for the layout.
    QQuickItem *group = mainView();
    if (group && global->view())
        global->view()->setParentItem(group);
    ILayoutManager *layout = global->layoutManager();
    QQuickItem *root = layout ? layout->organize() : nullptr;
    if (root && group && root->parentItem() != group)
        root->setParentItem(group);
    installDeskshareConnector();
}

void kavro2_final::installDeskshareConnector()
{
    // The phone hands stop requests to the local desk-share program through a connector of its own.
    auto connector = std::make_unique<DeskshareConnector>();
    DeskshareConnector *installed = connector.get();
    DeskshareModel::getInstance()->setDeskshareConnector(std::move(connector));
    installed->init2();
}

void kavro2_final::disconnected()
{
    setState(PRELOADER);
    if (m_notificationHelper)
        m_notificationHelper->cancelNotification();
}

void kavro2_final::deactivate()
{
    if (m_exiting || m_quit)
        return;
    if (Alert *box = Alert::instance())
        box->remove();
    if (m_state == PRELOADER) {
        quit();
        return;
    }
    if (m_state != MAIN)
        return;
    GlobalModel *global = GlobalModel::getInstance();
    if (global->classMode() == QLatin1String("playback")) {
        quit();
        return;
    }
    if (ClassSession *session = global->session()) {
        if (!m_notificationHelper)
            m_notificationHelper = std::make_unique<NotificationHelper>();
        m_notificationHelper->notif(session->courseName(), NOTIFICATION_TITLE);
        CommandEvent(STOP_STREAM).dispatch();
    }
}

void kavro2_final::invoke(const QStringList &arguments)
{
    if (m_quit)
        return;
    if (m_notificationHelper) {
        m_notificationHelper->cancelNotification();
        if (m_state != MAIN) {
            quit();
            return;
        }
    }
    if (!arguments.isEmpty() && !arguments.first().isEmpty())
        openLocalFile(arguments.first());
}

void kavro2_final::backKey()
{
    if (m_state == INIT || m_state == PRELOADER)
        quit();
}

void kavro2_final::exit()
{
    if (m_exiting)
        return;
    m_exiting = true;
    if (m_notificationHelper)
        m_notificationHelper->cancelNotification();
    QPointer<kavro2_final> self(this);
    Scheduler::instance().callLater([self] {
        if (self)
            self->quit();
    });
}

void kavro2_final::quit()
{
    if (m_quit)
        return;
    m_quit = true;
    IAppLifecycle::instance()->quit(0);
}

bool kavro2_final::openLocalFile(const QString &path)
{
    if (QFileInfo(path).suffix() != QLatin1String("ozo")) {
        Alert::show(INVALID_PACKAGE);
        return false;
    }
    installIconSet();
    const PackageUnzip::Result unpacked = PackageUnzip().unzip(path);
    if (!unpacked.ok()) {
        qCWarning(lcShell) << "saved-session package refused:" << unpacked.detail;
        Alert::show(INVALID_PACKAGE);
        return false;
    }
    QVariantMap params = GlobalModel::initParams();
    params.insert(QStringLiteral("mode"), ClassMode::PLAYBACK);
    GlobalModel::setInitParams(params);
    GlobalModel *global = GlobalModel::getInstance();
    global->setClassMode(ClassMode::PLAYBACK);
    PlaybackModel *clock = PlaybackModel::getInstance();
    clock->setVersion(m_appVersion);

    // A package opened after another replaces its source; the older one's folder goes.
    IPlaybackLoaderFactory *old = clock->loaderFactory();
    const QString oldFolder = OfflinePlaybackFactory::baseFile();
    auto *source = new OfflinePlaybackFactory(this);
    QPointer<kavro2_final> self(this);
    const int completeId = source->addEventListener(
        PlaybackSourceEvent::COMPLETE,
        [self](Event &) {
            if (!self)
                return;
            self->setState(MAIN);
            PlaybackShellHooks::startDeskshareRelay();
            GlobalModel *global = GlobalModel::getInstance();
            QQuickItem *group = self->mainView();
            if (group && global->view())
                global->view()->setParentItem(group);
        },
        this);
    PlaybackShellHooks::installBackToStart([self, folder = unpacked.folder] {
        UnpackedFolders::remove(folder);
        if (self)
            self->setState(INIT);
    });
    clock->setLoaderFactory(source);
    clock->setMode(PlaybackMode::OFFLINE);
    OfflinePlaybackFactory::setBaseFile(unpacked.folder);
    if (old && old->parent() == this)
        old->deleteLater();
    if (!oldFolder.isEmpty() && oldFolder != unpacked.folder)
        UnpackedFolders::remove(oldFolder);
    qCInfo(lcShell) << "saved-session package unpacked";
    Q_EMIT packageOpened(unpacked.folder);
    LoadSessionInfoEvent().dispatch();
    // The state handler runs once; a later package brings its own.
    source->removeEventListener(completeId);
    return true;
}

QQuickWindow *kavro2_final::createWindow(QQmlEngine *engine)
{
    if (m_window)
        return m_window;
    auto *window = QuickWindows::open<QQuickWindow>(engine, QUrl(WINDOW_URL),
                                                    {{QStringLiteral("app"), QVariant::fromValue<QObject *>(this)}});
    if (!window) {
        qCWarning(lcShell) << "the start screen could not be made";
        return nullptr;
    }
    m_window = window;
    // What shows the class in this window, all before the status panel makes the models.
    m_shellViews = std::make_unique<MobileShellViews>(engine, window);
    // The system's chooser that the content chooser opens beside the in-app browser.
    m_fileChooser = std::make_unique<QuickFileChooser>(engine, window);
    INativeFileChooser::install(m_fileChooser.get());
    return window;
}

void kavro2_final::browseForPackage()
{
    QPointer<kavro2_final> self(this);
    auto dialog = std::make_shared<QPointer<myDialog>>();
    *dialog = PhoneDialogs::openFileBrowser(true, [self, dialog](const QString &file) {
        if (!self)
            return;
        // A refused file leaves the browser up for another choice.
        if (self->openLocalFile(file) && *dialog)
            (*dialog)->removeFromPopUpLayer();
    });
}

void kavro2_final::setState(const QString &state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT currentStateChanged();
}
