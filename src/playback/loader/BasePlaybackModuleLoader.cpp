#include "playback/loader/BasePlaybackModuleLoader.h"

#include "core/eventmanager/BaseModule.h"
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/eventmanager/IEventLoader.h"
#include "core/model/GlobalModel.h"
#include "core/util/Timer.h"
#include "core/vo/ClassSession.h"
#include "playback/PlaybackLogging.h"
#include "playback/model/PlaybackModel.h"

BasePlaybackModuleLoader::BasePlaybackModuleLoader(BaseModule *module, const QString &name, IEventLoader *eventLoader,
                                                   QObject *parent)
    : QObject(parent), m_module(module), m_name(name), m_eventLoader(eventLoader)
{
    m_holding = true;
    PlaybackModel::getInstance()->wait(m_name);
}

BasePlaybackModuleLoader::~BasePlaybackModuleLoader()
{
    // A loader dropped while it still obtains its bytes lets the clock go.
    if (m_holding) {
        if (PlaybackModel *clock = PlaybackModel::existingInstance())
            clock->notify(m_name);
    }
}

QString BasePlaybackModuleLoader::eventFileName() const
{
    const ClassSession *session = GlobalModel::getInstance()->session();
    const QString sessionName = session ? session->getName() : QString();
    return sessionName + QLatin1Char('_') + m_name + QStringLiteral(".events");
}

void BasePlaybackModuleLoader::release()
{
    if (!m_holding)
        return;
    m_holding = false;
    PlaybackModel::getInstance()->notify(m_name);
}

void BasePlaybackModuleLoader::loaded(const QByteArray &bytes)
{
    if (m_settled || m_retired)
        return;
    m_file = RecordedEventFile(bytes);
    m_loaded = true;
    m_settled = true;
    PlaybackModel *clock = PlaybackModel::getInstance();
    QObject::connect(clock->playbackTimer(), &Timer::timeout, this, &BasePlaybackModuleLoader::onTick);
    qCInfo(lcPlaybackLoad).noquote() << "loaded" << m_name << m_file.size() << "records"
                                     << (m_file.damaged() ? "(damaged file: stopped at the first bad record)" : "");
    if (m_module) {
        m_module->setConnected(true);
        BaseModuleEvent event(BaseModuleEvent::CONNECT);
        m_module->dispatchEvent(event);
    }
    release();
    Q_EMIT settled();
}

void BasePlaybackModuleLoader::failed(const QString &why)
{
    if (m_settled || m_retired)
        return;
    m_settled = true;
    qCInfo(lcPlaybackLoad).noquote() << "no recorded events for" << m_name << ":" << why;
    release();
    Q_EMIT settled();
}

void BasePlaybackModuleLoader::retire()
{
    if (m_retired)
        return;
    m_retired = true;
    if (PlaybackModel *clock = PlaybackModel::existingInstance())
        QObject::disconnect(clock->playbackTimer(), nullptr, this, nullptr);
    if (m_holding) {
        m_holding = false;
        if (PlaybackModel *clock = PlaybackModel::existingInstance())
            clock->notify(m_name);
    }
    deleteLater();
}

void BasePlaybackModuleLoader::onTick()
{
    seek(PlaybackModel::getInstance()->elapsedTime());
}

void BasePlaybackModuleLoader::seek(double t)
{
    if (!m_loaded || m_retired || !m_eventLoader || !m_module)
        return;
    int from = m_reached;
    const int to = m_file.reachedAt(t);
    // Backwards past records: empty the area and rebuild it. Backwards past none, the area
    // already stands as it did at t.
    if (t < m_lastTarget && to < m_reached) {
        m_eventLoader->reset();
        from = 0;
        if (m_retired || !m_module)
            return;
    }
    m_lastTarget = t;
    m_reached = to;
    if (to <= from)
        return;
    m_file.forEachChange(from, to, [this](const OzoEvent &event, double timeStamp) {
        m_eventLoader->handleEvent(event, timeStamp, false);
        // A change may close the area or replace this loader.
        return !m_retired && m_module;
    });
}
