#pragma once

#include "media/engine/ICamera.h"
#include "media/engine/ILiveStream.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

/// The live picture of one participant: the own camera as a local preview while he publishes
/// video, else his live stream played by name from the media server. The picture fills the
/// holder, which the video holder stretches over its box.
class LiveVideoHolder2 : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the video holder")
    Q_PROPERTY(bool publisher READ publisher WRITE setPublisher NOTIFY publisherChanged)
    Q_PROPERTY(bool onPresenter READ onPresenter WRITE setOnPresenter NOTIFY onPresenterChanged)
    Q_PROPERTY(QString mediaType READ mediaType WRITE setMediaType NOTIFY mediaTypeChanged)
    /// The pixel size of the picture last shown (the camera's capture size or the stream's).
    Q_PROPERTY(QSize pictureSize READ pictureSize NOTIFY pictureSizeChanged)
    /// Pictures shown since the holder was made.
    Q_PROPERTY(int framesShown READ framesShown NOTIFY framesShownChanged)

public:
    explicit LiveVideoHolder2(QQuickItem *parent = nullptr);
    ~LiveVideoHolder2() override;

    bool publisher() const { return m_publisher; }
    void setPublisher(bool on);
    bool onPresenter() const { return m_onPresenter; }
    void setOnPresenter(bool on);
    QString mediaType() const { return m_mediaType; }
    void setMediaType(const QString &type);
    QSize pictureSize() const { return m_picture.size(); }
    int framesShown() const { return m_frames; }
    /// The picture as last shown, for checks.
    QImage picture() const { return m_picture; }
    /// The camera the preview shows, or none.
    ICamera *previewCamera() const { return m_camera; }
    /// The stream shown, or none.
    ILiveStream *shownStream() const { return m_stream; }
    /// Whether the holder has been laid out on screen once.
    bool created() const { return m_created; }

    /// Shows the own camera (publisher, "publish_video") or the stream; another participant's
    /// stream is played by name.
    void playVideo(ILiveStream *stream, const QString &status, const QString &streamName);
    /// Blanks the own preview; another participant's stream is left as it is.
    void stop();

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void publisherChanged();
    void onPresenterChanged();
    void mediaTypeChanged();
    void pictureSizeChanged();
    void framesShownChanged();
    /// The holder was laid out on screen for the first time.
    void creationComplete();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void showCamera(ICamera *camera);
    void showStream(ILiveStream *stream, bool receiveVideo);
    void detachCamera();
    void takePicture(const QImage &frame);
    void checkCreated();

    bool m_publisher = false;
    bool m_onPresenter = false;
    QString m_mediaType = QStringLiteral("video");
    QPointer<ICamera> m_camera;
    QPointer<ILiveStream> m_stream;
    QList<QPointer<ILiveStream>> m_followed;
    QMetaObject::Connection m_cameraLink;
    QMetaObject::Connection m_streamLink;
    QImage m_picture;
    int m_frames = 0;
    bool m_created = false;
};
