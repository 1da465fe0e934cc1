#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/eventmanager/OzoEvent.h"
#include "core/eventmanager/SharedObjectSync.h"
#include "core/framework/EventDispatcher.h"

#include <QList>
#include <QPointer>
#include <memory>

class IEventLoader;
class IMediaConnection;
class IRemoteSharedObject;
class Timer;

/// The base of every area's writer: registers and opens the area's remote shared object, is the
/// only path by which the client writes into it, queues writes while it is not open, and hands
/// every reported change to the area's event loader one key at a time. In playback it asks the
/// loader factory for a module loader instead and never counts as connected.
class SharedPropertyManager : public EventDispatcher
{
    Q_OBJECT
public:
    using QObject::connect;
    using QObject::disconnect;

    /// Where the manager is in its life; exposed for the views and tests.
    enum class State
    {
        Created = 1, ///< no request yet, or a registration failed
        Requested,   ///< the first-request timer runs until a class session exists
        Registering, ///< "registerSharedObject" sent, its answer awaited
        Opened,      ///< the object is opened, its first report awaited
        Connected,   ///< the object reported; writes go out at once
        Closed,      ///< closed by disconnect or by the connection; writes queue
    };
    Q_ENUM(State)

    /// classMode empty means GlobalModel's class mode.
    SharedPropertyManager(BaseModule *module, const QString &name, bool persistent, IEventLoader *changeHandler,
                          const QString &classMode = {});
    ~SharedPropertyManager() override;

    BaseModule *module() const { return m_module; }
    QString name() const { return m_name; }
    bool persistent() const { return m_persistent; }
    IEventLoader *changeHandler() const { return m_changeHandler; }
    /// The shared object's name: the session name, "_" and the area's name.
    QString sharedObjectName() const { return m_sharedObjectName; }
    bool connected() const { return m_connected; }
    State state() const { return m_state; }
    const QList<OzoEvent> &persistentEventQ() const { return m_persistentEventQ; }
    const QList<OzoEvent> &transientEventQ() const { return m_transientEventQ; }

    /// Asks for the area's object: live after a random delay of 0 to 999 ms, repeated until a class
    /// session exists; in playback at once.
    void requestForConnection();
    /// Connects at once. Does nothing while a registration is pending or the object is open.
    void connect();
    /// Closes the object; later writes queue until it reports again.
    void disconnect();
    /// The value the open object holds under the persistent key built from prefix and parameters.
    QVariant getValueByPrefixParams(const QString &prefix, const QVariantList &params) const;
    /// Sends the queued writes (live), then marks the area connected and raises "connect" on it.
    void connectHandler();

protected:
    /// The only write path: sets the slot (with "@" in front when transient) while connected,
    /// otherwise queues the write.
    void shareEvent(const OzoEvent &event, bool persistent = true);
    /// Builds the key from prefix and parameters and writes it through shareEvent.
    void shareKey(const QString &prefix, const QVariantList &params, const QVariant &value, bool persistent = true);

private:
    bool isPlayback() const;
    void connectPlayback(bool afterWait);
    void registerLive();
    void onRegistered(int generation);
    void onRegistrationFailed(int generation);
    void onSync(const SharedObjectSyncList &entries);
    void watchConnection(IMediaConnection *connection);
    void dropObject();

    QPointer<BaseModule> m_module;
    QString m_name;
    bool m_persistent = true;
    IEventLoader *m_changeHandler = nullptr;
    QString m_classMode;
    QString m_sharedObjectName;
    std::unique_ptr<IRemoteSharedObject> m_object;
    QPointer<IMediaConnection> m_connection;
    QPointer<IMediaConnection> m_watchedConnection;
    QList<QMetaObject::Connection> m_connectionWatches;
    bool m_connected = false;
    State m_state = State::Created;
    QList<OzoEvent> m_persistentEventQ;
    QList<OzoEvent> m_transientEventQ;
    Timer *m_timer = nullptr;
    Timer *m_playbackWait = nullptr;
    /// A request came while the media-server link was not up; it is made again when it is.
    bool m_waitingForLink = false;
    /// Bumped whenever a registration is abandoned, so a late answer to it is ignored.
    int m_generation = 0;
};
