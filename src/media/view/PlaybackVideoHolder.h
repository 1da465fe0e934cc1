#pragma once

#include "media/engine/recorded/RecordedStreamPlayer.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QNetworkReply;
class QTemporaryFile;
class Timer;
class UserMediaModel;

/// The recorded picture of one participant in playback: his recorded stream file, played at the
/// playback clock's position less the stream's recorded start. It follows the clock's "play",
/// "pause" and "close" and checks its drift every 500 ms. Offline the file comes from the
/// unpacked package; online it is fetched once from the recording through the program's network
/// access. The picture fills the holder; its implicit size is the video's own.
class PlaybackVideoHolder : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the video holder")
    Q_MOC_INCLUDE("media/model/UserMediaModel.h")
    Q_PROPERTY(UserMediaModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString streamName READ streamName NOTIFY streamNameChanged)
    /// "video" or "audio"; also the holder's view state.
    Q_PROPERTY(QString mediaType READ mediaType WRITE setMediaType NOTIFY mediaTypeChanged)
    Q_PROPERTY(bool closed READ closed NOTIFY closedChanged)

public:
    /// The drift check's interval.
    static constexpr int SYNC_INTERVAL_MS = 500;
    /// A drift up to this is left alone. The display keeps the clock's time to the millisecond once
    /// placed, so a larger one means it was placed while the clock stood or moved.
    static constexpr qint64 MAX_DRIFT_MS = 100;
    /// The largest recorded stream fetched online.
    static constexpr qint64 MAX_DOWNLOAD_BYTES = qint64(4) << 30;

    /// Whether a recorded stream name may name a file: one plain segment, no "/", "\", "..", NUL
    /// or other control characters.
    static bool isSafeStreamName(const QString &name);

    explicit PlaybackVideoHolder(QQuickItem *parent = nullptr);
    ~PlaybackVideoHolder() override;

    UserMediaModel *model() const { return m_model; }
    void setModel(UserMediaModel *model);
    QString streamName() const { return m_streamName; }
    QString mediaType() const { return m_mediaType; }
    void setMediaType(const QString &type);
    bool closed() const { return m_closed; }
    bool correctPause() const { return m_correctPause; }
    bool syncing() const;

    /// The video display.
    RecordedStreamPlayer *display() const { return m_display; }
    /// Where the stream's file is played from (a local path), or empty.
    QString source() const { return m_display->source(); }

    /// Stops the drift check and pauses the display (also on the clock's "pause").
    void pause();

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void modelChanged();
    void streamNameChanged();
    void mediaTypeChanged();
    void closedChanged();

private:
    void holderPlay();
    void holderClose();
    void updateStream();
    void takeStream(const QString &name);
    void useLocalFile(const QString &path);
    void fetch(const QString &address);
    void fetched(QNetworkReply *reply);
    void driftCheck();
    void seekTo(double positionMs);
    void displayStateChanged();
    /// The stream's position on the clock, ms; not a number without a registered start.
    double position() const;
    void setClosed(bool closed);
    void followVideoSize();

    RecordedStreamPlayer *m_display;
    Timer *m_syncTimer;
    QPointer<UserMediaModel> m_model;
    int m_modelListener = 0;
    QString m_streamName;
    QString m_mediaType = QStringLiteral("video");
    bool m_closed = true;
    bool m_correctPause = false;
    // The clock's last position write and when it came, to place the stream between ticks.
    qint64 m_lastSeekWallMs = 0;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QTemporaryFile> m_download;
    std::unique_ptr<QTemporaryFile> m_fetching;
};
