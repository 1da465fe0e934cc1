/*
 * Holds the state of the desk-share area: the current stream with its publisher, the cursor, the
 * video size and the viewer window. Stream names come in through applyStreamName(), which rejects
 * malformed ones and, in a live class, parks a name whose publisher may not share yet;
 * takeWaitingName() retries it when grants change. Accepted names reach setStreamName(), which
 * starts or ends viewing and then tells QML by signal and other listeners by event. The writer and
 * loader made in the constructor connect the model to the shared data.
 */
#include "presenter/deskshare/model/DeskshareModel.h"

#include "core/assets/IAssetsFactory.h"
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/model/GlobalModel.h"
#include "core/util/HookSlot.h"
#include "core/view/QuickWindows.h"
#include "core/vo/ClassMode.h"
#include "core/vo/User.h"
#include "live/connection/model/GrantTargets.h"
#include "presenter/deskshare/DeskshareLogging.h"
#include "presenter/deskshare/assets/IDeskshareAssets.h"
#include "presenter/deskshare/event/SetupDeskshareEvent.h"
#include "presenter/deskshare/event/StopDeskshareEvent.h"
#include "presenter/deskshare/eventmanager/DeskshareEventLoader.h"
#include "presenter/deskshare/eventmanager/DeskshareSharedPropertyManager.h"
#include "presenter/deskshare/events/DeskshareEvent.h"
#include "presenter/deskshare/lang/IDeskshareLanguage.h"
#include "presenter/deskshare/model/DeskshareStreamName.h"
#include "presenter/deskshare/model/IDeskshareConnector.h"
#include "presenter/lang/IPresenterLanguage.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>

namespace {

const QString kWindowUrl = QStringLiteral("qrc:/qt/qml/Ozo/Presenter/deskshare/view/DeskshareWindow.qml");

DeskshareModel::WebNoticeOpener &webNoticeOpener()
{
    static HookSlot<DeskshareModel::WebNoticeOpener> opener;
    return opener.value();
}

QString &languageChoice()
{
    static HookSlot<QString> language;
    return language.value();
}

// A language set by useLanguage() wins; with none set, the global language applies.
QString tableLanguage()
{
    return languageChoice().isEmpty() ? GlobalModel::language() : languageChoice();
}

} // namespace

DeskshareModel::DeskshareModel()
    : BaseModule(GlobalModel::getInstance()),
      m_lang(ILanguage::create<IDeskshareLanguage, EnglishDeskshare, PersianDeskshare>(tableLanguage()))
{
    adopt(this);
    setName(DESKSHARE);
    setLang(m_lang.get());
    // The presenter texts are needed for this one string, so their language object is dropped
    // right away.
    m_windowTitle =
        ILanguage::create<IPresenterLanguage, EnglishPresenter, PersianPresenter>(tableLanguage())->SHARED_DESKTOP();
    if (IAssetsFactory *factory = GlobalModel::assetsFactory()) {
        m_assets = factory->deskshareAssets();
        setAssets(m_assets);
    }
    // Comes before the writer, which is given a pointer to the loader.
    m_loader = std::make_unique<DeskshareEventLoader>(this);
    // Made with the model, so grants written before the area's view exists wait in its queue.
    m_writer = std::make_unique<DeskshareSharedPropertyManager>(this, DESKSHARE, true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    GrantTargets::registerArea<DeskshareModel>(name());
    // A stream name whose publisher was not yet an owner is taken once a grant makes him one.
    addEventListener(BaseModuleEvent::GRANTS_CHANGED, [this](Event &) { takeWaitingName(); });
    // A user can also own this area through the global one, so a grant there may free a waiting
    // name as well.
    GlobalModel::getInstance()->addEventListener(
        BaseModuleEvent::GRANTS_CHANGED, [this](Event &) { takeWaitingName(); }, this);
    // Asked for after the writer is registered and the listeners stand, so what the connection
    // brings finds them in place.
    m_writer->requestForConnection();
    createWindow();
}

DeskshareModel::~DeskshareModel()
{
    delete m_window.data();
    // The base class lets go of the writer before it is destroyed, so it is not left with a
    // dangling pointer.
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

DeskshareModel *DeskshareModel::create(QQmlEngine *, QJSEngine *)
{
    DeskshareModel *model = getInstance();
    // The model is shared with C++ code, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    return model;
}

void DeskshareModel::useLanguage(const QString &language)
{
    // Read when a model is constructed; a later change leaves the texts of an existing model as
    // they are.
    languageChoice() = language;
}

void DeskshareModel::installWebNoticeOpener(WebNoticeOpener opener)
{
    webNoticeOpener() = std::move(opener);
}

void DeskshareModel::openWebNotice()
{
    if (webNoticeOpener())
        webNoticeOpener()();
    else
        qCDebug(lcDeskshare) << "no web notice installed";
}

void DeskshareModel::setCursorLocation(const QPointF &location)
{
    m_cursorLocation = location;
    // Set before the signal and the event, so a listener that asks hasCursorLocation() already
    // gets true. Equal locations are not filtered: each call notifies.
    m_hasCursorLocation = true;
    Q_EMIT cursorLocationChanged();
    DeskshareEvent event(DeskshareEvent::CURSOR_LOCATION_CHANGED);
    dispatchEvent(event);
}

void DeskshareModel::setVideoSize(const QPointF &size)
{
    m_videoSize = size;
    m_hasVideoSize = true;
    Q_EMIT videoSizeChanged();
    DeskshareEvent event(DeskshareEvent::VIDEO_SIZE_CHANGED);
    dispatchEvent(event);
}

bool DeskshareModel::isLive() const
{
    return GlobalModel::getInstance()->classMode() != ClassMode::PLAYBACK;
}

// False in playback, without a stream, without a current user, or when the name yields no
// publisher. The answer depends on m_streamName, so callers must ask while the stream they mean is
// still stored there.
bool DeskshareModel::isPublisher() const
{
    if (!isLive() || m_streamName.isEmpty())
        return false;
    // From the name itself, so the end of a stream is still decided against the stream that ends.
    const QString publisher = DeskshareStreamName::publisherOf(m_streamName);
    const User *user = GlobalModel::getInstance()->currentUser();
    return user && !publisher.isEmpty() && publisher == user->username();
}

bool DeskshareModel::isOwnerName(const QString &username) const
{
    if (username.isEmpty())
        return false;
    // A temporary user carrying just the name is enough for the ownership check, so the
    // publisher's real user object need not be found first.
    User user;
    user.setUsername(username);
    return isUserOwner(&user);
}

// An empty name or "null" ends the stream and skips both checks. A malformed name is dropped and
// changes nothing, neither the current stream nor a waiting name. In playback the publisher's
// permission is not asked for.
void DeskshareModel::applyStreamName(const QString &name)
{
    const QString value = name == DeskshareStreamName::NONE ? QString() : name;
    if (!value.isEmpty()) {
        // The name goes into requests to the local desk-share program, which joins its parts with "!" and "*".
        if (!DeskshareStreamName::isAcceptable(value)) {
            qCWarning(lcDeskshare) << "ignored a malformed desk-share stream name";
            return;
        }
        if (isLive() && !isOwnerName(DeskshareStreamName::publisherOf(value))) {
            qCWarning(lcDeskshare).noquote()
                << "ignored the desk-share stream" << value << "until its publisher may share";
            // One name can wait at a time, so a newer one replaces it; the stream being shown goes
            // on meanwhile.
            m_waitingName = value;
            return;
        }
    }
    // Also reached when the stream ends, so a name parked earlier cannot start by a later grant.
    m_waitingName.clear();
    setStreamName(value);
}

void DeskshareModel::takeWaitingName()
{
    if (m_waitingName.isEmpty() || !isOwnerName(DeskshareStreamName::publisherOf(m_waitingName)))
        return;
    // Copied, as the member is cleared before setStreamName() notifies listeners; one that leads
    // back here then finds nothing waiting.
    const QString name = m_waitingName;
    m_waitingName.clear();
    qCInfo(lcDeskshare).noquote() << "the publisher of" << name << "may share now";
    setStreamName(name);
}

// The same name again does nothing, so viewing is not restarted and no event is raised. Ending and
// starting use opposite orders, because isPublisher() reads m_streamName: at the end it is cleared
// after the check, at the start it is set before it.
void DeskshareModel::setStreamName(const QString &name)
{
    const QString value = name == DeskshareStreamName::NONE ? QString() : name;
    if (value == m_streamName)
        return;
    const bool live = isLive();
    if (value.isEmpty()) {
        m_streamAvailable = false;
        m_publisher.clear();
        // Decided against the stream that ends: the name is cleared only afterwards.
        if (live && !isPublisher()) {
            StopDeskshareEvent stop(this);
            stop.dispatch();
        }
        // Closes the viewer window if it is shown; this runs in playback too.
        hideWindow();
        m_streamName.clear();
        qCInfo(lcDeskshare) << "desk-share stream ended";
    } else {
        m_streamName = value;
        m_publisher = DeskshareStreamName::publisherOf(value);
        m_streamAvailable = true;
        qCInfo(lcDeskshare).noquote() << "desk-share stream" << value << "of" << m_publisher;
        // The publisher does not view his own screen. Other users get the viewer and its window on
        // the desktop and a notice on the web; on further platforms the signal and event below are
        // all that happens.
        if (live && !isPublisher()) {
            const QString platform = GlobalModel::getInstance()->platform();
            if (platform == QLatin1String("desktop")) {
                SetupDeskshareEvent view(false, value);
                view.dispatch();
                showWindow();
            } else if (platform == QLatin1String("web")) {
                openWebNotice();
            }
        }
    }
    // Comes last, when name, publisher and availability already agree, so listeners do not see a
    // half-changed state.
    Q_EMIT streamNameChanged();
    DeskshareEvent event(DeskshareEvent::STREAM_NAME_CHANGED);
    dispatchEvent(event);
}

// A grant given, or one concerning another user, goes straight to makeOwner(). Withdrawing the
// current user's own grant while he publishes first stops the stream, unless the parent module
// still counts him as an owner. The stop is dispatched before makeOwner(), so its handlers run
// while the grant still stands.
void DeskshareModel::applyGrant(const QString &username, bool allowed)
{
    const User *me = GlobalModel::getInstance()->currentUser();
    if (!allowed && me && username == me->username() && isPublisher()) {
        // Only when the withdrawal takes the permission away: a host keeps it through the global area.
        const bool keepsPermission = parentModule() && parentModule()->isUserOwner(me);
        if (!keepsPermission) {
            qCInfo(lcDeskshare) << "own desk-share grant withdrawn while publishing";
            StopDeskshareEvent stop(this);
            stop.dispatch();
        }
    }
    makeOwner(username, allowed);
}

void DeskshareModel::setDeskshareConnector(std::unique_ptr<IDeskshareConnector> connector)
{
    // The model owns the connector; one set earlier is destroyed here.
    m_connector = std::move(connector);
}

void DeskshareModel::createWindow()
{
    // Does nothing if the window exists or if the application is not a GUI one, as in a console
    // program.
    if (m_window || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QQuickItem *parent = QuickWindows::topLevelItem();
    QQmlEngine *engine = parent ? QuickWindows::engineFor(parent) : nullptr;
    if (!engine)
        return; // made when it is first shown, once a window stands
    m_window = QuickWindows::open(engine, QUrl(kWindowUrl), {{QStringLiteral("parent"), QVariant::fromValue(parent)}},
                                  qmlContext(parent));
}

void DeskshareModel::setWindowShown(bool shown)
{
    // Equal values return early, so the signal marks real changes only.
    if (m_windowShown == shown)
        return;
    m_windowShown = shown;
    qCInfo(lcDeskshare) << (shown ? "desk-share window shown" : "desk-share window hidden");
    Q_EMIT windowShownChanged();
}

void DeskshareModel::showWindow()
{
    createWindow();
    if (m_window) {
        // A window already shown is closed first and opened again.
        if (m_windowShown)
            QMetaObject::invokeMethod(m_window, "close");
        QMetaObject::invokeMethod(m_window, "showCentered");
    }
    // Without this, setWindowShown(true) would see no change for a window already shown and raise
    // no signal.
    m_windowShown = false; // shown anew, in front
    setWindowShown(true);
}

void DeskshareModel::hideWindow()
{
    if (!m_windowShown)
        return;
    // The flag falls before the window is told to close, so a windowClosed() call coming from that
    // close finds it already false and the signal is not raised twice.
    setWindowShown(false);
    if (m_window)
        QMetaObject::invokeMethod(m_window, "close");
}

// Changes the flag alone: the stream goes on and its name stays.
void DeskshareModel::windowClosed()
{
    setWindowShown(false);
}

void DeskshareModel::publish()
{
    SetupDeskshareEvent event(true);
    event.dispatch();
}

void DeskshareModel::stop()
{
    StopDeskshareEvent event(this);
    event.dispatch();
}

// Rows run from best to lowest quality. The caption follows the language while the value is a
// fixed word, so code that handles the choice must use the value.
QVariantList DeskshareModel::frameQualities() const
{
    const auto row = [](const QString &caption, const char *value) {
        return QVariantMap{{QStringLiteral("caption"), caption}, {QStringLiteral("value"), QLatin1String(value)}};
    };
    return {row(m_lang->VERY_HIGH_QUALITY(), "uhigh"), row(m_lang->HIGH_QUALITY(), "high"),
            row(m_lang->MEDIUM_QUALITY(), "medium"), row(m_lang->LOW_QUALITY(), "low")};
}

QVariantList DeskshareModel::frameRates() const
{
    return {5, 2, 1};
}

void DeskshareModel::initComponents()
{
    BaseModule::initComponents();
}

// Drops the waiting name first, so no later grant can bring it back. "null" then counts as empty
// in setStreamName() and takes the path of an ending stream; if there is no stream, nothing is
// raised.
void DeskshareModel::reset()
{
    m_waitingName.clear();
    setStreamName(DeskshareStreamName::NONE);
}
