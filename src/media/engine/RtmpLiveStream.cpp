/*
 * Runs one message stream at a time, either publishing or playing. Publish and play first close
 * what ran before, then wait for a stream id; the publisher starts only when the server confirms
 * the publication, the player at once. Coding happens on the worker thread, and its results come
 * back through queued signals to this object, which does the sending. Closing stops the devices,
 * ends the thread, deletes its objects and gives the stream id back, in that order.
 */
#include "media/engine/RtmpLiveStream.h"

#include "media/MediaLogging.h"
#include "media/engine/EchoReference.h"
#include "media/engine/IAudioSink.h"
#include "media/engine/ICamera.h"
#include "media/engine/IMicrophone.h"
#include "media/engine/MediaClock.h"
#include "media/engine/MediaEngine.h"
#include "media/engine/MediaPlayer.h"
#include "media/engine/MediaPublisher.h"
#include "media/engine/WorkerQueue.h"
#include "protocol/rtmp/RtmpClient.h"

using ozo::rtmp::RtmpClient;

RtmpLiveStream::RtmpLiveStream(RtmpClient *client, QObject *parent) : ILiveStream(parent), m_client(client)
{
    m_worker.setObjectName(QStringLiteral("media-stream"));
    if (m_client) {
        QObject::connect(m_client, &RtmpClient::streamStatus, this, &RtmpLiveStream::onStatus);
        QObject::connect(m_client, &RtmpClient::videoReceived, this,
                         [this](quint32 id, quint32 ts, const QByteArray &body) {
                             // The client reports media for all its streams, so bodies of other
                             // streams are skipped, as is anything that comes while nothing is
                             // being played.
                             if (id != m_streamId || !m_player)
                                 return;
                             // The player is the context object, so the call is posted to the
                             // worker thread and is discarded if the player is deleted first. The
                             // body is captured by value and outlives this handler.
                             QMetaObject::invokeMethod(m_player, [p = m_player, body, ts] { p->takeVideo(body, ts); });
                         });
        QObject::connect(m_client, &RtmpClient::audioReceived, this,
                         [this](quint32 id, quint32 ts, const QByteArray &body) {
                             if (id != m_streamId || !m_player)
                                 return;
                             QMetaObject::invokeMethod(m_player, [p = m_player, body, ts] { p->takeAudio(body, ts); });
                         });
    }
}

RtmpLiveStream::~RtmpLiveStream()
{
    close();
}

void RtmpLiveStream::attachAudio(IMicrophone *microphone)
{
    m_microphone = microphone;
}

void RtmpLiveStream::attachCamera(ICamera *camera)
{
    m_camera = camera;
}

void RtmpLiveStream::setH264Settings(const QString &profile, const QString &level)
{
    m_profile = profile;
    m_level = level;
}

// Runs the action at once when a stream id is held; otherwise queues it until the id comes. One
// request serves all the queued actions, and they are dropped when it fails or close() is called.
void RtmpLiveStream::withStream(std::function<void()> action)
{
    if (!m_client) {
        // The connection this object was made on is gone: say so instead of waiting for ever.
        Q_EMIT netStatus({{QStringLiteral("level"), LEVEL_ERROR},
                          {QStringLiteral("code"), QStringLiteral("NetConnection.Connect.Closed")}});
        return;
    }
    if (m_streamId != 0) {
        action();
        return;
    }
    m_waiting.push_back(std::move(action));
    if (m_creating)
        return;
    m_creating = true;
    const int generation = m_generation;
    // The reply may come after either object is gone, so both are held by guarded pointers.
    QPointer<RtmpLiveStream> self(this);
    QPointer<RtmpClient> client(m_client);
    m_client->createStream(
        [self, client, generation](quint32 id) {
            // The request was abandoned: if close() raised the generation from 3 to 4 meanwhile, a
            // reply carrying 3 must not become the current stream.
            if (!self || self->m_generation != generation) {
                if (client)
                    client->deleteStream(id);
                return;
            }
            self->m_creating = false;
            self->m_streamId = id;
            // The list is taken out of the member first, so an action that closes or queues again
            // cannot change the list being walked.
            auto waiting = std::move(self->m_waiting);
            self->m_waiting.clear();
            for (auto &a : waiting)
                a();
        },
        [self](const ozo::rtmp::RtmpCommand &) {
            if (!self)
                return;
            self->m_creating = false;
            self->m_waiting.clear();
            Q_EMIT self->netStatus(
                {{QStringLiteral("level"), LEVEL_ERROR}, {QStringLiteral("code"), QStringLiteral("NetStream.Failed")}});
        });
}

void RtmpLiveStream::publish(const QString &name, const QString &type)
{
    // Closing resets the role, so it has to come before the new role is set.
    close();
    m_role = Role::Publishing;
    withStream([this, name, type] {
        if (m_role == Role::Publishing)
            m_client->publish(m_streamId, name, type);
    });
}

void RtmpLiveStream::play(const QString &name)
{
    close();
    m_role = Role::Playing;
    // Made without a parent, because an object with a parent cannot be moved to another thread;
    // stopWorkers() deletes it.
    m_player = new MediaPlayer;
    m_player->moveToThread(&m_worker);
    m_worker.start();
    QObject::connect(m_player, &MediaPlayer::picture, this, &ILiveStream::videoFrame);
    // With this object as context, the sound is handled on its thread and not on the worker. It
    // goes to the speakers and to the echo reference, so a publisher can take it out of the
    // microphone's sound.
    QObject::connect(m_player, &MediaPlayer::sound, this, [this](const QByteArray &pcm, qint64 ts) {
        MediaEngine::audioSink()->write(pcm);
        Q_EMIT EchoReference::instance()->played(pcm);
        Q_EMIT audioFrame(pcm, ts);
    });
    withStream([this, name] {
        if (m_role == Role::Playing)
            m_client->play(m_streamId, name);
    });
}

void RtmpLiveStream::afterQueuedWork(std::function<void()> done)
{
    // At most one of the two exists, since publish() and play() both close first.
    QObject *worker = m_player ? static_cast<QObject *>(m_player) : static_cast<QObject *>(m_publisher);
    afterWorkerQueue(m_worker.isRunning() ? worker : nullptr, this, std::move(done));
}

void RtmpLiveStream::onStatus(quint32 streamId, const QVariantMap &info)
{
    // Id 0 means no stream is held here, so a status for it is never taken as this stream's.
    if (streamId == 0 || streamId != m_streamId)
        return;
    // The encoders' owner is set up before the status is passed on, so listeners hear of the start
    // with capture already requested.
    if (m_role == Role::Publishing && info.value(QStringLiteral("code")).toString() == PUBLISH_START)
        startPublisher();
    Q_EMIT netStatus(info);
}

void RtmpLiveStream::startPublisher()
{
    // A repeated start report must not create a second publisher.
    if (m_publisher)
        return;
    MediaPublisher::Settings s;
    if (m_camera) {
        s.video = true;
        s.picture.width = m_camera->width();
        s.picture.height = m_camera->height();
        s.picture.fps = m_camera->fps();
        // The camera counts bytes and the encoder bits per second: 16384 becomes 131072, announced
        // below as 131.072 kilobits.
        s.picture.bitRate = m_camera->bandwidth() * 8;
        s.picture.profile = m_profile;
        s.picture.level = m_level;
    }
    if (m_microphone) {
        s.audio = true;
        s.framesPerPacket = qMax(1, m_microphone->framesPerPacket());
        // A path of 0 means no echo canceller is made and no played sound is linked.
        s.echoPathMs = m_microphone->echoSuppression() ? m_microphone->echoPathMs() : 0;
    }
    QVariantMap meta{{QStringLiteral("duration"), 0.0}};
    if (s.video) {
        meta.insert(QStringLiteral("width"), double(s.picture.width));
        meta.insert(QStringLiteral("height"), double(s.picture.height));
        meta.insert(QStringLiteral("framerate"), double(s.picture.fps));
        meta.insert(QStringLiteral("videocodecid"), 7.0);
        meta.insert(QStringLiteral("videodatarate"), s.picture.bitRate / 1000.0);
    }
    if (s.audio) {
        meta.insert(QStringLiteral("audiocodecid"), 11.0);
        meta.insert(QStringLiteral("audiosamplerate"), 16000.0);
        meta.insert(QStringLiteral("audiosamplesize"), 16.0);
        meta.insert(QStringLiteral("stereo"), false);
    }
    // Sent before the publisher exists, so the description goes out ahead of any coded body.
    m_client->sendData(m_streamId, {QStringLiteral("@setDataFrame"), QStringLiteral("onMetaData"), meta});

    m_publisher = new MediaPublisher(s, MediaClock::nowMs());
    m_publisher->moveToThread(&m_worker);
    m_worker.start();
    // The id is kept by value: a body still queued here after close() finds another m_streamId and
    // is dropped instead of being sent on the wrong stream.
    const quint32 id = m_streamId;
    QObject::connect(m_publisher, &MediaPublisher::videoBody, this,
                     [this, id](const QByteArray &body, quint32 ts, qint64) {
                         if (m_client && m_streamId == id)
                             m_client->sendVideo(id, ts, body);
                     });
    QObject::connect(m_publisher, &MediaPublisher::audioBody, this, [this, id](const QByteArray &body, quint32 ts) {
        if (m_client && m_streamId == id)
            m_client->sendAudio(id, ts, body);
    });
    if (s.video) {
        // Linked before capture starts, so the first frame is not missed. The queued connection
        // makes the encoding run on the worker thread.
        m_captureLinks << QObject::connect(m_camera, &ICamera::frameCaptured, m_publisher, &MediaPublisher::takePicture,
                                           Qt::QueuedConnection);
        // Remembered separately, because attachCamera() may change m_camera while this one is
        // still capturing.
        m_capturingCamera = m_camera;
        m_camera->startCapture();
    }
    if (s.audio) {
        m_captureLinks << QObject::connect(m_microphone, &IMicrophone::samplesCaptured, m_publisher,
                                           &MediaPublisher::takeSound, Qt::QueuedConnection);
        m_capturingMicrophone = m_microphone;
        if (s.echoPathMs > 0)
            m_captureLinks << QObject::connect(EchoReference::instance(), &EchoReference::played, m_publisher,
                                               &MediaPublisher::takePlayback, Qt::QueuedConnection);
        m_microphone->startCapture();
    }
    qCDebug(lcMediaEngine) << "publishing on stream" << id << (s.video ? "with video" : "audio only");
}

void RtmpLiveStream::stopWorkers()
{
    // The links go first, so nothing new is posted to the publisher while the devices and the
    // thread are stopped.
    for (const auto &link : std::as_const(m_captureLinks))
        QObject::disconnect(link);
    m_captureLinks.clear();
    if (m_capturingCamera)
        m_capturingCamera->stopCapture();
    if (m_capturingMicrophone)
        m_capturingMicrophone->stopCapture();
    m_capturingCamera = nullptr;
    m_capturingMicrophone = nullptr;
    if (m_worker.isRunning()) {
        // Blocks the caller until the worker's current job ends; work still queued behind it may
        // be left undone.
        m_worker.quit();
        m_worker.wait();
    }
    // The thread has ended: its objects are deleted here, with no more events for them.
    delete m_publisher;
    m_publisher = nullptr;
    delete m_player;
    m_player = nullptr;
}

void RtmpLiveStream::close()
{
    const Role was = m_role;
    m_role = Role::None;
    // Must be read before stopWorkers(), which clears m_publisher. A publication that was never
    // confirmed gives no unpublish report.
    const bool published = was == Role::Publishing && m_publisher;
    stopWorkers();
    // Makes a pending createStream reply stale, so its id is deleted when it arrives.
    ++m_generation;
    m_waiting.clear();
    m_creating = false;
    if (m_streamId != 0 && m_client) {
        m_client->closeStream(m_streamId);
        m_client->deleteStream(m_streamId);
    }
    m_streamId = 0;
    if (published) {
        // The server's own report would come on the stream id just given back; report it here.
        Q_EMIT netStatus(
            {{QStringLiteral("level"), QStringLiteral("status")}, {QStringLiteral("code"), UNPUBLISH_SUCCESS}});
    }
}
