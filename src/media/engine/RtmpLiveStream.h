#pragma once

#include "media/engine/ILiveStream.h"

#include <QPointer>
#include <QThread>

#include <functional>
#include <memory>

namespace ozo::rtmp {
class RtmpClient;
}
class MediaPlayer;
class MediaPublisher;

/// A live stream on the RTMP connection: a message stream that publishes the attached devices
/// (coded on a worker thread) or plays a stream (decoded on a worker thread). Reports and decoded
/// media reach the logic thread through queued signals.
class RtmpLiveStream : public ILiveStream
{
    Q_OBJECT
public:
    explicit RtmpLiveStream(ozo::rtmp::RtmpClient *client, QObject *parent = nullptr);
    ~RtmpLiveStream() override;

    void attachAudio(IMicrophone *microphone) override;
    void attachCamera(ICamera *camera) override;
    void setH264Settings(const QString &profile, const QString &level) override;
    void publish(const QString &name, const QString &type) override;
    void play(const QString &name) override;
    void close() override;

    quint32 streamId() const { return m_streamId; }
    /// Calls done on this thread once the media worker has handled everything handed to it so far
    /// and what that gave has been delivered here: the pictures and sound of what came before.
    void afterQueuedWork(std::function<void()> done);

private:
    enum class Role
    {
        None = 1,
        Publishing,
        Playing
    };

    void withStream(std::function<void()> action);
    void onStatus(quint32 streamId, const QVariantMap &info);
    void startPublisher();
    void stopWorkers();

    QPointer<ozo::rtmp::RtmpClient> m_client;
    QPointer<IMicrophone> m_microphone;
    QPointer<ICamera> m_camera;
    QString m_profile = QStringLiteral("baseline");
    QString m_level = QStringLiteral("3.2");
    Role m_role = Role::None;
    quint32 m_streamId = 0;
    bool m_creating = false;
    /// Bumped by close(), so a stream id that arrives for an abandoned request is given back.
    int m_generation = 0;
    std::vector<std::function<void()>> m_waiting;
    QThread m_worker;
    MediaPublisher *m_publisher = nullptr;
    MediaPlayer *m_player = nullptr;
    QPointer<ICamera> m_capturingCamera;
    QPointer<IMicrophone> m_capturingMicrophone;
    QList<QMetaObject::Connection> m_captureLinks;
};
