#pragma once

#include <QImage>
#include <QObject>
#include <QVariantMap>

class ICamera;
class IMicrophone;

/// A live stream object on the media-server connection: publishes the attached camera and
/// microphone under a name, or plays a stream by name and hands out its decoded pictures and
/// sound. Everything it reports arrives on the logic thread.
class ILiveStream : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /// The status codes the media area tells apart.
    static inline const QString PUBLISH_START = QStringLiteral("NetStream.Publish.Start");
    static inline const QString UNPUBLISH_SUCCESS = QStringLiteral("NetStream.Unpublish.Success");
    static inline const QString PLAY_START = QStringLiteral("NetStream.Play.Start");
    static inline const QString LEVEL_ERROR = QStringLiteral("error");

    /// Sets or (with none) detaches the sound source of the next publication.
    virtual void attachAudio(IMicrophone *microphone) = 0;
    /// Sets or (with none) detaches the picture source of the next publication.
    virtual void attachCamera(ICamera *camera) = 0;
    /// The H.264 encoder's profile and level ("baseline", "3.2").
    virtual void setH264Settings(const QString &profile, const QString &level) = 0;
    virtual void publish(const QString &name, const QString &type) = 0;
    virtual void play(const QString &name) = 0;
    /// Ends publishing or playing; the object may publish again afterwards.
    virtual void close() = 0;

Q_SIGNALS:
    /// A status report with at least "level" and "code".
    void netStatus(const QVariantMap &info);
    /// A decoded picture of a played stream and its stream time.
    void videoFrame(const QImage &frame, qint64 timestampMs);
    /// Decoded sound of a played stream: 16-bit mono samples at 16 kHz.
    void audioFrame(const QByteArray &pcm, qint64 timestampMs);
};
