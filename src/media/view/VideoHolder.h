#pragma once

#include "media/model/UserMediaModel.h"
#include "media/view/LiveVideoHolder2.h"
#include "media/view/PlaybackVideoHolder.h"

#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

/// The media panel's video holder: by the class mode it shows the live holder or the recorded
/// one as its only element, stretched over its box; in playback it keeps the recorded picture's
/// proportions.
class VideoHolder : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("media/model/UserMediaModel.h")
    Q_MOC_INCLUDE("media/view/LiveVideoHolder2.h")
    Q_MOC_INCLUDE("media/view/PlaybackVideoHolder.h")
    /// "live" or "playback"; also the holder's view state.
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(UserMediaModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(LiveVideoHolder2 *liveHolder READ liveHolder NOTIFY mediaElementChanged)
    Q_PROPERTY(PlaybackVideoHolder *recordedHolder READ recordedHolder NOTIFY mediaElementChanged)

public:
    /// Where a recorded picture of the given size is drawn in a box: its proportions kept, the
    /// box's width or height filled, centred across and at the top. None while either is empty.
    static QRectF fitRecorded(const QSizeF &box, const QSizeF &picture);

    explicit VideoHolder(QQuickItem *parent = nullptr);

    QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    UserMediaModel *model() const { return m_model; }
    void setModel(UserMediaModel *model);
    LiveVideoHolder2 *liveHolder() const { return m_live; }
    /// The element shown: the live or the recorded holder, or none.
    QQuickItem *mediaElement() const { return m_element; }
    /// The holder of recorded pictures in playback, made on first use; none in a live class.
    PlaybackVideoHolder *recordedHolder() const { return m_recorded; }

    /// Starts, or starts again, the picture for the model's current status.
    Q_INVOKABLE void play();
    /// Blanks the own preview; nothing for a receiver or in playback.
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void modeChanged();
    void modelChanged();
    void mediaElementChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void prepare();
    void makeMediaElement(QQuickItem *element);
    void fit();
    void layOut(QQuickItem *element);

    QString m_mode = QStringLiteral("live");
    QPointer<UserMediaModel> m_model;
    QPointer<LiveVideoHolder2> m_live;
    QPointer<PlaybackVideoHolder> m_recorded;
    QPointer<QQuickItem> m_element;
};
