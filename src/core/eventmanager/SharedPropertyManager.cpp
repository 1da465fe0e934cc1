#include "core/eventmanager/SharedPropertyManager.h"

#include "core/CoreLogging.h"
#include "core/alert/Alert.h"
#include "core/eventmanager/BaseModule.h"
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/eventmanager/IEventLoader.h"
#include "core/model/GlobalModel.h"
#include "core/seams/IMediaConnection.h"
#include "core/seams/IPlaybackLoaderFactory.h"
#include "core/seams/IRemoteSharedObject.h"
#include "core/seams/MediaConnectionProvider.h"
#include "core/seams/PlaybackHooks.h"
#include "core/util/Scheduler.h"
#include "core/util/Timer.h"
#include "core/vo/ClassMode.h"
#include "core/vo/ClassSession.h"

static constexpr int kFirstRequestMaxDelayMs = 1000;
static constexpr int kPlaybackFactoryWaitMs = 100;

SharedPropertyManager::SharedPropertyManager(BaseModule *module, const QString &name, bool persistent,
                                             IEventLoader *changeHandler, const QString &classMode)
    : EventDispatcher(nullptr), m_module(module), m_name(name), m_persistent(persistent),
      m_changeHandler(changeHandler), m_classMode(classMode)
{
    m_timer = new Timer(this);
    QObject::connect(m_timer, &Timer::timeout, this, [this] { connect(); });
    m_playbackWait = new Timer(kPlaybackFactoryWaitMs, true, this);
    QObject::connect(m_playbackWait, &Timer::timeout, this, [this] { connectPlayback(true); });
}

SharedPropertyManager::~SharedPropertyManager()
{
    if (m_object) {
        QObject::disconnect(m_object.get(), nullptr, this, nullptr);
        if (m_object->isOpen())
            m_object->close();
    }
    for (const auto &c : std::as_const(m_connectionWatches))
        QObject::disconnect(c);
}

bool SharedPropertyManager::isPlayback() const
{
    const QString mode = m_classMode.isEmpty() ? GlobalModel::getInstance()->classMode() : m_classMode;
    return mode == ClassMode::PLAYBACK;
}

void SharedPropertyManager::requestForConnection()
{
    if (isPlayback()) {
        connect();
        return;
    }
    if (m_state == State::Created || m_state == State::Closed)
        m_state = State::Requested;
    m_timer->start(Scheduler::instance().randomDelayMs(kFirstRequestMaxDelayMs));
}

void SharedPropertyManager::connect()
{
    if (isPlayback()) {
        connectPlayback(false);
        return;
    }
    if (!GlobalModel::getInstance()->session())
        return; // the request timer tries again after its delay
    IMediaConnection *connection = MediaConnectionProvider::current();
    if (!connection || !connection->isConnected()) {
        // A call on a link that is not up fails, and a failed registration is final: wait for the
        // link. The timer tries again (a reconnection replaces the connection object), and the
        // link's own report asks again at once.
        m_waitingForLink = true;
        if (connection)
            watchConnection(connection);
        if (!m_timer->isActive())
            m_timer->start(Scheduler::instance().randomDelayMs(kFirstRequestMaxDelayMs));
        return;
    }
    m_waitingForLink = false;
    m_timer->stop();
    // One registration at a time: a second connect while one is pending or open would open a
    // second object and double every report.
    if (m_state == State::Registering || m_state == State::Opened || m_state == State::Connected)
        return;
    registerLive();
}

void SharedPropertyManager::connectPlayback(bool afterWait)
{
    IPlaybackLoaderFactory *factory = PlaybackHooks::loaderFactory();
    if (!factory) {
        if (!afterWait) {
            m_playbackWait->start();
            return;
        }
        qCWarning(lcShared) << "no playback loader factory for" << m_name;
        return;
    }
    factory->createModuleLoader(m_module, m_name, m_changeHandler);
    connectHandler();
}

void SharedPropertyManager::registerLive()
{
    ClassSession *session = GlobalModel::getInstance()->session();
    IMediaConnection *connection = MediaConnectionProvider::current();
    const QString sessionName = session->getName();
    m_sharedObjectName = sessionName + QLatin1Char('_') + m_name;
    m_connection = connection;
    m_state = State::Registering;
    watchConnection(connection);
    const int generation = ++m_generation;
    QPointer<SharedPropertyManager> self(this);
    connection->call(
        QStringLiteral("registerSharedObject"), {sessionName, m_sharedObjectName, m_persistent},
        [self, generation](const QVariant &) {
            if (self)
                self->onRegistered(generation);
        },
        [self, generation](const QVariant &) {
            if (self)
                self->onRegistrationFailed(generation);
        });
}

void SharedPropertyManager::onRegistered(int generation)
{
    if (generation != m_generation || m_state != State::Registering || !m_connection)
        return;
    dropObject();
    m_object.reset(m_connection->createSharedObject(m_sharedObjectName, m_persistent));
    if (!m_object) {
        m_state = State::Created;
        return;
    }
    m_object->setClient(m_changeHandler);
    QObject::connect(m_object.get(), &IRemoteSharedObject::sync, this, &SharedPropertyManager::onSync);
    m_state = State::Opened;
    m_object->connectObject();
}

void SharedPropertyManager::onRegistrationFailed(int generation)
{
    if (generation != m_generation || m_state != State::Registering)
        return;
    m_state = State::Created;
    Alert::show(QStringLiteral("Error loading ") + m_name, QString(), Alert::OK);
}

void SharedPropertyManager::watchConnection(IMediaConnection *connection)
{
    if (m_watchedConnection == connection)
        return;
    for (const auto &c : std::as_const(m_connectionWatches))
        QObject::disconnect(c);
    m_connectionWatches.clear();
    m_watchedConnection = connection;
    m_connectionWatches << QObject::connect(connection, &IMediaConnection::connectedStatus, this, [this] {
        // A new connection: ask again, with a fresh delay, once an object had been opened on it,
        // or when a request was waiting for the link to come up.
        if (m_waitingForLink ||
            (m_state != State::Created && m_state != State::Requested && m_state != State::Registering))
            requestForConnection();
    });
    m_connectionWatches << QObject::connect(connection, &IMediaConnection::closedStatus, this, [this] {
        if (m_state == State::Registering) {
            ++m_generation; // the answer will never come on a closed connection
            m_state = State::Created;
            return;
        }
        disconnect();
    });
}

void SharedPropertyManager::onSync(const SharedObjectSyncList &entries)
{
    QPointer<IRemoteSharedObject> object = m_object.get();
    if (!object)
        return;
    if (m_state == State::Opened) {
        m_connected = true;
        m_state = State::Connected;
        if (m_changeHandler)
            m_changeHandler->connectHandler();
        connectHandler();
    }
    // Only the entries handed on count for "more follows", so the last change of every report
    // carries false and its notification is raised.
    QList<const SharedObjectSync *> delivered;
    delivered.reserve(entries.size());
    for (const SharedObjectSync &e : entries) {
        if (e.kind == SharedObjectSync::Kind::Clear || e.name.isEmpty())
            continue;
        delivered << &e;
    }
    for (qsizetype i = 0; i < delivered.size(); ++i) {
        if (!object || object.data() != m_object.get())
            return; // a loader closed the object while we delivered
        const SharedObjectSync &e = *delivered.at(i);
        const QVariant value = e.kind == SharedObjectSync::Kind::Delete ? QVariant() : object->slotValue(e.name);
        OzoEvent event;
        event.initByKey(e.name, value);
        if (m_changeHandler)
            m_changeHandler->handleEvent(event, -1, i + 1 < delivered.size());
    }
}

void SharedPropertyManager::disconnect()
{
    m_timer->stop();
    if (isPlayback()) {
        // The area leaves this object: its module loader follows the clock no more.
        m_playbackWait->stop();
        if (IPlaybackLoaderFactory *factory = PlaybackHooks::loaderFactory())
            factory->dropModuleLoader(m_module, m_name);
        m_connected = false;
        return;
    }
    if (m_state == State::Registering) {
        ++m_generation;
        m_state = State::Closed;
    }
    if (!m_object) {
        m_connected = false;
        return;
    }
    QObject::disconnect(m_object.get(), &IRemoteSharedObject::sync, this, &SharedPropertyManager::onSync);
    if (m_object->isOpen())
        m_object->close();
    m_connected = false;
    m_state = State::Closed;
    dropObject();
}

void SharedPropertyManager::dropObject()
{
    if (!m_object)
        return;
    QObject::disconnect(m_object.get(), nullptr, this, nullptr);
    // The object may be the sender of the report being handled; let it finish first.
    m_object.release()->deleteLater();
}

QVariant SharedPropertyManager::getValueByPrefixParams(const QString &prefix, const QVariantList &params) const
{
    if (!m_object)
        return {};
    return m_object->slotValue(OzoEvent::buildKey(prefix, params));
}

void SharedPropertyManager::shareEvent(const OzoEvent &event, bool persistent)
{
    if (m_connected && m_object) {
        const QString slot = persistent ? event.key() : QLatin1Char('@') + event.key();
        m_object->setSlotValue(slot, event.value());
        return;
    }
    (persistent ? m_persistentEventQ : m_transientEventQ).append(event);
}

void SharedPropertyManager::shareKey(const QString &prefix, const QVariantList &params, const QVariant &value,
                                     bool persistent)
{
    OzoEvent event;
    shareEvent(event.initByPrefixParams(prefix, params, value), persistent);
}

void SharedPropertyManager::connectHandler()
{
    // Taken out first: while not connected (always in playback) each write goes back to its queue.
    const QList<OzoEvent> persistentQ = std::exchange(m_persistentEventQ, {});
    const QList<OzoEvent> transientQ = std::exchange(m_transientEventQ, {});
    for (const OzoEvent &e : persistentQ)
        shareEvent(e, true);
    for (const OzoEvent &e : transientQ)
        shareEvent(e, false);
    if (!m_module)
        return;
    qCInfo(lcShared).noquote() << "area connected" << m_name;
    m_module->setConnected(true);
    BaseModuleEvent event(BaseModuleEvent::CONNECT);
    m_module->dispatchEvent(event);
}
